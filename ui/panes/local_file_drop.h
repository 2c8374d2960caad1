#pragma once

#include "text/native_file_name.h"

#include <QList>
#include <QObject>

#include <functional>

class QMimeData;

namespace rte {

// Takes drags of local files on the widgets it watches and hands the dropped
// files to a handler; every other drag (text between the panes, web links)
// goes on to the widget as before. The handler runs after the drop has
// finished, so that the file manager is not kept waiting by a long load or a
// message box.
class LocalFileDrop : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(const QList<NativeFileName>& files)>;

    LocalFileDrop(Handler handler, QObject* parent);

    // Watches widget; a text pane is watched through its viewport, which
    // receives the drag events.
    void Watch(QWidget* widget);

    // The local files a drag carries, named byte for byte as the link
    // encodes them (a name need not be valid UTF-8); empty when it carries
    // anything else too.
    static QList<NativeFileName> LocalFiles(const QMimeData* data);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler handler_;
};

} // namespace rte
