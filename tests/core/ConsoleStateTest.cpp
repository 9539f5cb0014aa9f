/*
 * Checks the console block's registers and what the operations on them return for a display to
 * show. Most tests run on a block of their own: touching sets the current camera, routing copies
 * it into one output, and a pan/tilt selection goes straight into its own register. An operation
 * called without a block works on the shared TheConsole, so the test that does this puts the old
 * contents back, and the zero check on that block relies on it.
 */
#include "ConsoleState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ConsoleState, StartsZeroedAndProcessBlockIsZero)
{
    const TConsoleState fresh;
    // The list type is spelled out because the two pointers differ in constness, so it could not
    // be deduced from the braces.
    for (const TConsoleState* state : std::initializer_list<const TConsoleState*> { &fresh, &TheConsole }) {
        EXPECT_EQ(state->FCurrentCamera, 0);
        EXPECT_EQ(state->FPtzCamera, 0);
        EXPECT_FALSE(state->FEntryActive);
        EXPECT_EQ(state->FEntryValue, 0);
        EXPECT_EQ(state->FEntryTicks, 0);
        for (auto output : { otPlasma, otAcquisition, otVideoWall, otAux })
            EXPECT_EQ(OutputCamera(output, *state), 0);
    }
}

TEST(ConsoleState, CameraTextIsPlainDecimal)
{
    // 255 lies beyond the two-digit camera numbers and shows that the text covers the whole byte
    // without clipping. The cast in the failure message prints a number where a one-byte type
    // would print a character.
    const std::vector<std::pair<TCameraNumber, std::string>> cases {
        { 0, "0" },
        { 7, "7" },
        { 9, "9" },
        { 10, "10" },
        { 27, "27" },
        { 99, "99" },
        { 255, "255" },
    };
    for (const auto& [camera, text] : cases)
        EXPECT_EQ(CameraText(camera), text) << int(camera);
}

TEST(ConsoleState, OutputsCarryTheirCaptionAndDisplay)
{
    struct Row {
        TOutput Output;
        const char* Caption;
        std::optional<TDisplay> Display;
    };
    // Aux is the one output without a display, so its row expects an empty optional.
    const Row rows[] = {
        { otPlasma, "Monitor plasma", dsPlasma },
        { otAcquisition, "Acquisizione", dsAcquisition },
        { otVideoWall, "VideoWall", dsVideoWall },
        { otAux, "Aux", std::nullopt },
    };
    for (const auto& row : rows) {
        EXPECT_STREQ(OutputCaption(row.Output), row.Caption);
        EXPECT_EQ(OutputDisplay(row.Output), row.Display) << row.Caption;
    }
}

TEST(ConsoleState, RoutingBeforeAnyTouchRoutesCameraZero)
{
    TConsoleState state;
    // Starts from 12 so that the 0 checked below must have been written by the routing and is not
    // just the initial value.
    state.FPlasmaCamera = 12;
    EXPECT_EQ(RouteCurrentCamera(otPlasma, state), (TDisplayUpdate { dsPlasma, "0" }));
    EXPECT_EQ(state.FPlasmaCamera, 0);
}

TEST(ConsoleState, RoutingCopiesTheCurrentCameraIntoTheOutputOnly)
{
    struct Row {
        TOutput Output;
        std::optional<TDisplayUpdate> Update;
    };
    const Row rows[] = {
        { otPlasma, TDisplayUpdate { dsPlasma, "12" } },
        { otAcquisition, TDisplayUpdate { dsAcquisition, "12" } },
        { otVideoWall, TDisplayUpdate { dsVideoWall, "12" } },
        { otAux, std::nullopt },
    };
    // With a fresh block for each row, exactly one output may hold 12 afterwards. Aux returns no
    // update, yet its register must still change.
    for (const auto& row : rows) {
        TConsoleState state;
        TouchCamera(12, state);
        EXPECT_EQ(RouteCurrentCamera(row.Output, state), row.Update) << OutputCaption(row.Output);
        for (auto other : { otPlasma, otAcquisition, otVideoWall, otAux })
            EXPECT_EQ(OutputCamera(other, state), other == row.Output ? 12 : 0) << OutputCaption(other);
        EXPECT_EQ(state.FCurrentCamera, 12);
        EXPECT_EQ(state.FPtzCamera, 0);
    }
}

TEST(ConsoleState, OutputsChangeOnlyByRoutingAndNothingIsExclusive)
{
    TConsoleState state;
    TouchCamera(5, state);
    RouteCurrentCamera(otPlasma, state);
    RouteCurrentCamera(otVideoWall, state);
    SelectPtzCamera(5, state);
    TouchCamera(9, state); // a later touch leaves every output alone

    EXPECT_EQ(state.FPlasmaCamera, 5);
    EXPECT_EQ(state.FVideoWallCamera, 5);
    EXPECT_EQ(state.FPtzCamera, 5);
    EXPECT_EQ(state.FCurrentCamera, 9);
    // Routing the same output again with the same camera writes the same text again.
    TouchCamera(5, state);
    EXPECT_EQ(RouteCurrentCamera(otPlasma, state), (TDisplayUpdate { dsPlasma, "5" }));
}

TEST(ConsoleState, SelectPtzCameraStoresAnyNumber)
{
    TConsoleState state;
    EXPECT_EQ(SelectPtzCamera(99, state), (TDisplayUpdate { dsPtz, "99" }));
    EXPECT_EQ(state.FPtzCamera, 99);
    EXPECT_EQ(state.FCurrentCamera, 0);
    // Zero is a camera number like the others: it replaces 99 and is shown as "0".
    EXPECT_EQ(SelectPtzCamera(0, state), (TDisplayUpdate { dsPtz, "0" }));
    EXPECT_EQ(state.FPtzCamera, 0);
}

TEST(ConsoleState, OperationsWithoutABlockUseTheProcessBlock)
{
    const TConsoleState saved = TheConsole;
    TouchCamera(17);
    EXPECT_EQ(TheConsole.FCurrentCamera, 17);
    EXPECT_EQ(RouteCurrentCamera(otAcquisition), (TDisplayUpdate { dsAcquisition, "17" }));
    EXPECT_EQ(TheConsole.FAcquisitionCamera, 17);
    // The checks above are EXPECT, which carry on after a failure, so this restore is reached even
    // when one of them fails.
    TheConsole = saved;
}

} // namespace
