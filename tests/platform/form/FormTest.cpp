#include "TForm.h"
#include "TPanel.h"

#include <QScrollBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

namespace {

// Counts the paint events a widget receives.
class TPaintCounter final : public QObject {
public:
    explicit TPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return false;
    }
};

// The window opens at its restored size, where its controls need scroll bars,
// and is maximised at once. The scroll bars must be gone by the first paint
// at the new size: a window that paints them first paints everything twice.
TEST(Form, MaximisedPastItsControlsPaintsNoScrollBars)
{
    TForm form;
    auto* panel = new TPanel(form.ClientArea());
    panel->SetBounds(0, 0, 300, 200);
    form.UpdateScrollRange();
    form.resize(150, 100);
    ASSERT_TRUE(ShowActive(form));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form.horizontalScrollBar()->isVisible() && form.verticalScrollBar()->isVisible(); }));

    TPaintCounter horizontal(form.horizontalScrollBar());
    TPaintCounter vertical(form.verticalScrollBar());
    TPaintCounter content(panel);
    form.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return content.Count > 0; }));
    QTest::qWait(50); // any repaint that follows the first one
    EXPECT_FALSE(form.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(form.verticalScrollBar()->isVisible());
    EXPECT_EQ(horizontal.Count + vertical.Count, 0);
    EXPECT_EQ(content.Count, 1);
}

// On a platform without an X server connection (offscreen, as the tests and
// the start-up benchmark run) the window opens maximised like anywhere else.
TEST(Form, OpensMaximisedWithoutAnXConnection)
{
    TForm form;
    form.resize(150, 100);
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isVisible(); }));
    // What the operator sees, not Qt's own flag: the window covers the
    // screen's available area.
    const QRect available = form.screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == available; }))
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
}

// Offscreen, where a window has no frame of a manager's, the first restore
// from maximised puts the window at its bounds.
TEST(Form, TheFirstRestoreFromMaximisedGoesToTheRestoredBounds)
{
    TForm form;
    form.SetRestoredBounds(215, 167, 783, 588);
    form.resize(150, 100);
    form.showMaximized();
    const QRect available = form.screen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == available; }));
    form.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry() == QRect(215, 167, 783, 588); }))
        << form.frameGeometry().x() << "," << form.frameGeometry().y() << " " << form.frameGeometry().width()
        << "x" << form.frameGeometry().height();
}

} // namespace
