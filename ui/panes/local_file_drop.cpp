/*
 * Sits as an event filter in front of the watched widgets and answers drags there before they do.
 * Enter, move and drop are judged alike by LocalFiles from the mime data alone, so nothing is
 * carried from one event to the next.
 */
#include "ui/panes/local_file_drop.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace rte {

LocalFileDrop::LocalFileDrop(Handler handler, QObject* parent)
    : QObject(parent)
    , handler_(std::move(handler))
{
}

void LocalFileDrop::Watch(QWidget* widget)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        area->viewport()->setAcceptDrops(true);
        area->viewport()->installEventFilter(this);
    }
}

QList<NativeFileName> LocalFileDrop::LocalFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    QList<NativeFileName> files;
    // A fully encoded path is plain ASCII, so toLatin1 loses nothing; decoding then turns "%E4"
    // into the one byte 0xE4.
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        // toLocalFile() would keep a byte that is no UTF-8 as "%E4".
        files.append(NativeFileName::FromBytes(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
    }
    return files;
}

bool LocalFileDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Qt derives the enter and move events from QDropEvent, so this cast fits both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (LocalFiles(drag->mimeData()).isEmpty())
            break;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QList<NativeFileName> files = LocalFiles(drop->mimeData());
        if (files.isEmpty())
            break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The list is captured by value because the mime data need not outlive the event; with
        // this as context, the call is dropped if the filter is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, files] { handler_(files); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace rte
