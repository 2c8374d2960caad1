// A window that starts dragging the files named on its command line when
// the left mouse button is pressed in it, as a file manager does; the e2e
// test moves the real pointer with xdotool. It says on standard output when
// the window under the pointer accepts the files, so that the test releases
// the button only then: released before, the drag is cancelled.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls)
        : urls_(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Ziehquelle"));
        resize(200, 200);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(urls_);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) {
            if (action == Qt::CopyAction) {
                std::fputs("angenommen\n", stdout);
                std::fflush(stdout);
            }
        });
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> urls_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QList<QUrl> urls;
    for (const QString& file : app.arguments().mid(1))
        urls.append(QUrl::fromLocalFile(file));
    DragSource source(urls);
    source.move(900, 100);
    source.show();
    return app.exec();
}
