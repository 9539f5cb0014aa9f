// When a window leaving the maximised state goes to its restored bounds,
// with which margins, and when it stops looking at its frame again.

#include "RestoredPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

// What a failing row shows of a rectangle.
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

using namespace std::chrono_literals;

// The restored bounds include the frame, so the window itself gets what is left inside the
// margins. With RestoredFrame, x is 215 + 1 = 216, y is 167 + 1 = 168, the width is 783 - 1 - 20 =
// 762 and the height is 588 - 1 - 5 = 582.
const QRect Bounds(215, 167, 783, 588);
// openbox's frame of a maximised and of a restored window.
const QMargins MaximisedFrame(0, 0, 19, 0);
const QMargins RestoredFrame(1, 1, 20, 5);
// The clock's epoch stands for 0 s. Times are passed in as offsets from it, so the tests wait for
// nothing.
const std::chrono::steady_clock::time_point Start {};

// A placement needs three things at once: bounds still pending, a state before that had the
// maximised flag, and a state now that is neither maximised, minimised nor full screen. The rows
// break these conditions in turn and then expect no geometry.
TEST(RestoredPlacement, TheFirstRestoreFromMaximisedPlacesTheWindowWithinItsFrame)
{
    // PlacedWith and SettleAt start out empty, so the values checked after a restore must come
    // from the call.
    const TRestoreState pending { .Bounds = Bounds, .Pending = true, .PlacedWith = {}, .SettleAt = {} };
    const struct {
        const char* Name;
        bool Pending;
        // These are flag sets: WindowActive can come along with the others, so comparing a whole
        // set with WindowMaximized would miss the third row.
        Qt::WindowStates Before;
        Qt::WindowStates Now;
        // When false, the frame passed in is ignored and the geometry is Bounds unchanged, though
        // the loop hands over RestoredFrame in each row.
        bool OnScreen;
        std::optional<QRect> Geometry;
    } cases[] = {
        { "restored from maximised", true, Qt::WindowMaximized, Qt::WindowNoState, true,
            QRect(216, 168, 762, 582) },
        { "without a native window, no frame", true, Qt::WindowMaximized, Qt::WindowNoState, false, Bounds },
        { "restored from maximised and active", true, Qt::WindowMaximized | Qt::WindowActive,
            Qt::WindowActive, true, QRect(216, 168, 762, 582) },
        { "restored once already", false, Qt::WindowMaximized, Qt::WindowNoState, true, std::nullopt },
        { "restored from minimised", true, Qt::WindowMinimized, Qt::WindowNoState, true, std::nullopt },
        { "from a normal state", true, Qt::WindowNoState, Qt::WindowNoState, true, std::nullopt },
        { "maximised", true, Qt::WindowNoState, Qt::WindowMaximized, true, std::nullopt },
        { "minimised from maximised", true, Qt::WindowMaximized, Qt::WindowMinimized, true, std::nullopt },
        { "maximised and minimised", true, Qt::WindowMaximized, Qt::WindowMaximized | Qt::WindowMinimized,
            true, std::nullopt },
        { "full screen from maximised", true, Qt::WindowMaximized, Qt::WindowFullScreen, true, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A fresh copy for each row, as only the pending flag differs at the start.
        TRestoreState state = pending;
        state.Pending = c.Pending;
        const TRestoreStep step = RestoreOnStateChange(state, c.Before,
            { .OnScreen = c.OnScreen, .State = c.Now, .Frame = RestoredFrame, .Now = Start + 5s });
        EXPECT_EQ(step.Geometry, c.Geometry);
        EXPECT_FALSE(step.StopLooking) << "a state change ends no looking";
        // Without a placement the pending flag stays as it was. Minimising a maximised window
        // therefore does not use up the bounds, and a later restore from maximised can still apply
        // them.
        if (!c.Geometry) {
            EXPECT_EQ(step.State.Pending, c.Pending) << "the bounds still wait";
            continue;
        }
        EXPECT_FALSE(step.State.Pending) << "only the first restore";
        // The margins used are remembered, because RestoreOnLook compares the current frame with
        // them to tell whether the window must be placed again.
        EXPECT_EQ(step.State.PlacedWith, c.OnScreen ? RestoredFrame : QMargins());
        EXPECT_EQ(step.State.SettleAt, Start + 5s + 2s) << "the frame settles 2 s after the restore";
    }
}

// Placed with the maximised frame's margins at 0 s, looked at again while
// the manager changes them.
TEST(RestoredPlacement, ItIsPlacedAgainWhileTheFrameChangesAndStopsOnceSettled)
{
    // The state a restore leaves behind: no longer pending, placed with the 19 pixel right margin,
    // and due to settle at 2 s.
    const TRestoreState placed {
        .Bounds = Bounds, .Pending = false, .PlacedWith = MaximisedFrame, .SettleAt = Start + 2s
    };
    const struct {
        const char* Name;
        bool OnScreen;
        Qt::WindowStates State;
        QMargins Frame;
        std::chrono::milliseconds At;
        std::optional<QRect> Geometry;
        // Whether the looking ends with this step. In these rows it never comes together with a
        // geometry.
        bool Stop;
    } cases[] = {
        { "the frame as placed", true, Qt::WindowNoState, MaximisedFrame, 20ms, std::nullopt, false },
        { "just before the settle time", true, Qt::WindowNoState, MaximisedFrame, 1999ms, std::nullopt,
            false },
        { "at the settle time", true, Qt::WindowNoState, MaximisedFrame, 2000ms, std::nullopt, true },
        { "after it", true, Qt::WindowNoState, MaximisedFrame, 2500ms, std::nullopt, true },
        { "the frame changed", true, Qt::WindowNoState, RestoredFrame, 40ms, QRect(216, 168, 762, 582),
            false },
        { "the frame changed after the settle time", true, Qt::WindowActive, RestoredFrame, 2500ms,
            QRect(216, 168, 762, 582), false },
        { "maximised again", true, Qt::WindowMaximized, RestoredFrame, 40ms, std::nullopt, true },
        { "minimised", true, Qt::WindowMinimized, RestoredFrame, 40ms, std::nullopt, true },
        { "full screen", true, Qt::WindowFullScreen, MaximisedFrame, 40ms, std::nullopt, true },
        { "gone from the screen", false, Qt::WindowNoState, QMargins(), 40ms, std::nullopt, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto now = Start + c.At;
        // The window's state comes first: once it is maximised, minimised, full screen or off the
        // screen, looking stops even if the frame differs. Next a changed frame places the window
        // again, even after the settle time. Only an unchanged frame is judged by the clock, and
        // the limit is inclusive: 1999 ms goes on, 2000 ms stops.
        const TRestoreStep step = RestoreOnLook(
            placed, { .OnScreen = c.OnScreen, .State = c.State, .Frame = c.Frame, .Now = now });
        EXPECT_EQ(step.Geometry, c.Geometry);
        EXPECT_EQ(step.StopLooking, c.Stop);
        if (c.Geometry) {
            EXPECT_EQ(step.State.PlacedWith, c.Frame);
            // Counted from this look and not from the first placement: a change seen at 40 ms
            // moves the settle time from 2000 to 2040 ms, one seen at 2500 ms moves it to 4500 ms.
            EXPECT_EQ(step.State.SettleAt, now + 2s) << "the 2 s of settling start anew";
        } else {
            // A look that places nothing must not push the settle time back, or repeated looks
            // would never reach it.
            EXPECT_EQ(step.State.PlacedWith, placed.PlacedWith);
            EXPECT_EQ(step.State.SettleAt, placed.SettleAt);
        }
    }
}

} // namespace
