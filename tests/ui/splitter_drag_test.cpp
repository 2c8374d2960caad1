// Dragging the bar between the two panels: where it stays while dragged,
// when the upper panel closes and opens, Escape, and resizing the window.

#include "window_fixture.h"

#include "ui/main_form.h"
#include "ui/panes/route_splitter.h"

#include <QRubberBand>

class SplitterDragTest : public WindowTest {
    Q_OBJECT

private Q_SLOTS:
    // While the splitter is dragged past its minimum, the bar stays at the
    // clamped position; the panel closes on release. Until then both panels
    // stay as they were, with the one handle between them.
    void splitterBarStaysAtTheClampedPosition_data()
    {
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("upper");
        QTest::newRow("above the minimum") << -150 << 75 << 75;
        QTest::newRow("to the minimum") << -195 << 30 << 0;
        QTest::newRow("past the minimum") << -400 << 30 << 0;
        QTest::newRow("past the maximum") << 1000 << -1 << -1; // -1: splitter height - 9 - 30
    }

    void splitterBarStaysAtTheClampedPosition()
    {
        QFETCH(int, dy);
        QFETCH(int, bar);
        QFETCH(int, upper);
        const int maximum = Splitter1(*form_)->height() - 9 - 30;
        if (bar < 0)
            bar = maximum;
        if (upper < 0)
            upper = maximum;
        QCOMPARE(Splitter1(*form_)->UpperHeight(), 225);
        QWidget* handle = Splitter1(*form_)->handle(1);
        const QRect upperBefore = Panel1(*form_)->geometry();
        const QRect lowerBefore = Panel2(*form_)->geometry();
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), grip.y() + dy),
                         handle->mapToGlobal(QPointF(grip.x(), grip.y() + dy)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QApplication::processEvents();
        auto* band = form_->findChild<QRubberBand*>();
        QVERIFY(band && band->isVisible());
        QCOMPARE(Splitter1(*form_)->mapFrom(form_.get(), band->pos()).y(), bar);
        QCOMPARE(Splitter1(*form_)->count(), 2);
        QCOMPARE(Panel1(*form_)->geometry(), upperBefore);
        QCOMPARE(Panel2(*form_)->geometry(), lowerBefore);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), grip.y() + dy));
        QVERIFY(!band->isVisible());
        QCOMPARE(Splitter1(*form_)->UpperHeight(), upper);
    }

    void splitterClosesUpperPanelAndKeepsLowerOne()
    {
        QWidget* handle = Splitter1(*form_)->handle(1);
        const QPoint grip = handle->rect().center();
        const auto drag = [&](int dy, bool cancel = false) {
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), grip.y() + dy),
                             handle->mapToGlobal(QPointF(grip.x(), grip.y() + dy)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(handle, &move);
            if (cancel)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(grip.x(), grip.y() + dy));
        };

        const auto upper = [&] { return Splitter1(*form_)->UpperHeight(); };
        drag(-50);
        QCOMPARE(upper(), 175);

        drag(-140, true); // Escape: nothing changes
        QCOMPARE(upper(), 175);

        drag(-140); // would leave 35: still open
        QCOMPARE(upper(), 35);
        drag(-5); // 30 or less closes the panel
        QCOMPARE(upper(), 0);

        drag(20); // opens again only after more than 30 pixels
        QCOMPARE(upper(), 0);
        drag(1000);
        QCOMPARE(Panel2(*form_)->height(), 30);
        QCOMPARE(upper(), Splitter1(*form_)->height() - 9 - 30);

        // Resizing the window changes the lower panel only.
        Splitter1(*form_)->SetUpperHeight(225);
        QCOMPARE(upper(), 225);
        form_->resize(form_->width(), form_->height() + 100);
        QTRY_COMPARE(Panel2(*form_)->height(), Splitter1(*form_)->height() - 9 - 225);
        QCOMPARE(upper(), 225);
    }
};

QTEST_MAIN(SplitterDragTest)
#include "splitter_drag_test.moc"
