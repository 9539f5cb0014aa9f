// A handler's exception is shown by the exception display and never crosses
// Qt's event loop.

#include "Exception.h"
#include "TTimer.h"

#include <QTest>

#include "ControlsOnAWindow.h"

#include <chrono>
#include <stdexcept>

namespace {

// The controls on a bare ground of their own, without the form.
using ControlsAlone = ControlsOnAWindow<TClientArea>;

using namespace std::chrono_literals;

TEST_F(ControlsAlone, AnExceptionInAHandlerIsShownAndTheLoopGoesOn)
{
    Button->OnClick = [] { throw Exception("The camera cannot be selected."); };
    QTest::mouseClick(Handle(), Qt::LeftButton, {}, Inside());
    EXPECT_EQ(ShownExceptions, QStringList({ "The camera cannot be selected." }));
    EXPECT_EQ(Events, QStringList({ "up0" })) << "the release handler still runs";

    int ticks = 0;
    TTimer timer(Window.get());
    timer.SetInterval(10ms);
    timer.OnTimer = [&ticks] {
        if (++ticks == 1)
            throw std::runtime_error("tick failed");
    };
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000));
    EXPECT_EQ(ShownExceptions.size(), 2);
    EXPECT_EQ(ShownExceptions.back(), "tick failed");
    ShownExceptions.clear();
}

} // namespace
