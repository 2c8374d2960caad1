// Takes the README's picture of the window: run under Xvfb by hand,
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/window_screenshot FILE.rte docs/fenster.png
// It opens the file, moves to the second lossy line with F8 and saves what
// the screen shows of the window.

#include "ui/application_icon.h"
#include "ui/german_window_texts.h"
#include "ui/main_form.h"
#include "ui/panes/pane_editor.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("Aufruf: window_screenshot ROUTENDATEI BILD.png\n", stderr);
        return 2;
    }
    QApplication::setWindowIcon(rte::ApplicationIcon());
    rte::UseGermanWindowTexts(app);
    rte::TMainForm form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.OpenGivenFile(rte::NativeFileName::FromText(QString::fromLocal8Bit(argv[1])));
    QTest::qWait(300);
    // Without a window manager the window is never active: no shortcuts.
    form.findChild<QAction*>(QStringLiteral("nextLossItem"))->trigger();
    form.findChild<QAction*>(QStringLiteral("nextLossItem"))->trigger();
    QTest::qWait(500);
    const QRect frame = form.frameGeometry();
    const QPixmap picture = form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    return picture.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
