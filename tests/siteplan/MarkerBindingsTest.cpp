/*
 * Checks how a marker's kind and camera number become handler names and changes to the console
 * state. The second test runs a click and then a mouse release on one state, and compares the
 * returned display update and the registers with a table.
 */
#include "MarkerBindings.h"

#include <gtest/gtest.h>

namespace {

TEST(MarkerBindings, HandlerNamesCarryTheCameraNumber)
{
    EXPECT_EQ(ClickHandlerName(2), "SpeedButton2Click");
    EXPECT_EQ(MouseUpHandlerName(2), "SpeedButton2MouseUp");
    EXPECT_EQ(ClickHandlerName(0), "SpeedButton0Click");
    EXPECT_EQ(MouseUpHandlerName(46), "SpeedButton46MouseUp");
}

// Click then release on a marker, as a left click delivers them, starting from
// a block where camera 7 is current and camera 9 steered.
TEST(MarkerBindings, EachKindDrivesTheConsoleItsOwnWay)
{
    struct Row {
        TCameraKind Kind;
        TCameraNumber Camera;
        std::optional<TDisplayUpdate> ClickUpdate;
        TCameraNumber CurrentAfter;
        TCameraNumber PtzAfter;
    };
    const Row rows[] = {
        { ckPtz, 30, TDisplayUpdate { dsPtz, "30" }, 30, 30 },
        { ckPtz, 0, TDisplayUpdate { dsPtz, "0" }, 0, 0 }, // the Reset button
        { ckFixed, 3, std::nullopt, 3, 9 },
        { ckInactive, 41, std::nullopt, 7, 9 },
    };
    // Each row gets a new state, so no result carries over. The starting 7 and 9 differ from each
    // other and from every row's camera, which tells an untouched register from a written one:
    // fixed camera 3 turns 7 into 3 and leaves 9.
    for (const auto& row : rows) {
        TConsoleState state;
        state.FCurrentCamera = 7;
        state.FPtzCamera = 9;
        EXPECT_EQ(MarkerClick(row.Kind, row.Camera, state), row.ClickUpdate) << int(row.Camera);
        MarkerMouseUp(row.Kind, row.Camera, state);
        EXPECT_EQ(state.FCurrentCamera, row.CurrentAfter) << int(row.Camera);
        EXPECT_EQ(state.FPtzCamera, row.PtzAfter) << int(row.Camera);
        EXPECT_EQ(
            state.FPlasmaCamera + state.FAcquisitionCamera + state.FVideoWallCamera + state.FAuxCamera, 0);
    }
}

} // namespace
