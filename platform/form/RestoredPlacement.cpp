/*
 * Decides on values alone: each call returns the next state, which the caller must keep for the
 * following call, or the pending flag and settle time are lost.
 */
#include "RestoredPlacement.h"

namespace {

bool Restored(Qt::WindowStates state)
{
    return !(state & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
}

// Outer bounds of 800x600 at (100, 100) with margins left 1, top 20, right 1, bottom 5 give a
// client area of 798x575 at (101, 120).
TRestoreStep Placed(TRestoreState state, const TRestoreWindow& window)
{
    state.PlacedWith = window.OnScreen ? window.Frame : QMargins();
    state.SettleAt = window.Now + SettleTime;
    return {
        .State = state, .Geometry = state.Bounds.marginsRemoved(state.PlacedWith), .StopLooking = false
    };
}

} // namespace

TRestoreStep RestoreOnStateChange(
    const TRestoreState& state, Qt::WindowStates before, const TRestoreWindow& window)
{
    if (!state.Pending || !(before & Qt::WindowMaximized) || !Restored(window.State))
        return { .State = state, .Geometry = std::nullopt, .StopLooking = false };
    TRestoreState placed = state;
    placed.Pending = false;
    return Placed(placed, window);
}

TRestoreStep RestoreOnLook(const TRestoreState& state, const TRestoreWindow& window)
{
    if (!window.OnScreen || !Restored(window.State))
        return { .State = state, .Geometry = std::nullopt, .StopLooking = true };
    // Tested before the settle time, so a change found on a late look still places the window.
    if (window.Frame != state.PlacedWith)
        return Placed(state, window);
    return { .State = state, .Geometry = std::nullopt, .StopLooking = window.Now >= state.SettleAt };
}
