/*
 * Drives the keyboard entry of pan/tilt camera numbers through short scripts of keys and timer
 * ticks. A first digit waits in the entry registers; a second digit or the tenth tick commits the
 * number to the pan/tilt register, returns the text for its display and leaves the entry idle.
 * Play feeds a script to a block and gathers the commits, so tests can compare both the returned
 * texts and the registers left behind. The block carries the waiting digit from one Play call to
 * the next.
 */
#include "NumberEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays a script against a fresh block: every character is typed, except
// '|', which is one timer tick. Returns the texts committed to the pan/tilt
// display, in order.
std::vector<std::string> Play(const std::string& script, TConsoleState& state)
{
    std::vector<std::string> commits;
    for (char ch : script) {
        const auto update = ch == '|' ? TickEntry(state) : KeyDigit(ch, state);
        // An update comes back only when a number is committed; a waiting digit, an ignored key or
        // an idle tick yields nothing.
        if (update) {
            EXPECT_EQ(update->Display, dsPtz);
            commits.push_back(update->Text);
        }
    }
    return commits;
}

std::string Ticks(int count)
{
    return std::string(static_cast<std::size_t>(count), '|');
}

struct EntryCase {
    const char* Name;
    std::string Script;
    std::vector<std::string> Commits;
    // The register after the whole script. 0 can mean no commit or a committed zero, so Commits is
    // needed to tell them apart.
    TCameraNumber PtzCamera;
};

TEST(NumberEntry, Scripts)
{
    // In "1", five ticks, "x", five ticks, the letter does not restart the count, so the tenth
    // tick commits 1. '/' and ':' are the ASCII neighbours of '0' and '9' and catch a range that
    // is one too wide. The "4\xB5" "2" literal is split because a hex escape would otherwise take
    // the 2 as a further hex digit.
    const EntryCase cases[] = {
        { "two digits commit at once", "42", { "42" }, 42 },
        { "no leading zero", "07", { "7" }, 7 },
        { "no check against the site", "99", { "99" }, 99 },
        { "double zero", "00", { "0" }, 0 },
        { "lone digit waits nine ticks", "5" + Ticks(9), {}, 0 },
        { "lone digit commits on the tenth tick", "5" + Ticks(10), { "5" }, 5 },
        { "ticks after a commit do nothing", "5" + Ticks(30), { "5" }, 5 },
        { "a letter between digits is ignored", "1x3", { "13" }, 13 },
        { "a letter leaves the count-down running", "1" + Ticks(5) + "x" + Ticks(5), { "1" }, 1 },
        { "second digit on the ninth tick still counts", "2" + Ticks(9) + "7", { "27" }, 27 },
        { "second digit after the commit starts anew", "2" + Ticks(10) + "7" + Ticks(10), { "2", "7" }, 7 },
        { "a digit after a commit starts a new entry", "1234", { "12", "34" }, 34 },
        { "idle ticks do nothing", Ticks(25), {}, 0 },
        { "non-digits alone do nothing", "ab /:\r\n\t" + Ticks(12), {}, 0 },
        { "high-bit bytes are never digits", "\xB1\xB2\xD9\xF0" + Ticks(12), {}, 0 },
        { "high-bit byte between digits",
            "4\xB5"
            "2",
            { "42" }, 42 },
    };
    for (const auto& c : cases) {
        TConsoleState state;
        EXPECT_EQ(Play(c.Script, state), c.Commits) << c.Name;
        EXPECT_EQ(state.FPtzCamera, c.PtzCamera) << c.Name;
    }
}

TEST(NumberEntry, WaitingAndIdleRegisters)
{
    TConsoleState state;
    EXPECT_EQ(KeyDigit('6', state), std::nullopt);
    EXPECT_TRUE(state.FEntryActive);
    EXPECT_EQ(state.FEntryValue, 6);
    EXPECT_EQ(state.FEntryTicks, EntryTimeoutTicks);
    EXPECT_EQ(EntryTimeoutTicks, 10);

    // The digit set the count to 10 and each tick takes one off: 10 - 3 = 7.
    Play(Ticks(3), state);
    EXPECT_EQ(state.FEntryTicks, 7);

    // The second digit commits 68 at once, which must clear the value and the remaining 7 ticks as
    // well.
    Play("8", state);
    EXPECT_FALSE(state.FEntryActive);
    EXPECT_EQ(state.FEntryValue, 0);
    EXPECT_EQ(state.FEntryTicks, 0);
}

TEST(NumberEntry, OnlyTheTenAsciiDigitsAreDigits)
{
    int digits = 0;
    // Bytes from 128 up become negative where char is signed, so the loop covers both ends of the
    // range. The fresh block makes each byte a first key.
    for (int byte = 0; byte < 256; ++byte) {
        TConsoleState state;
        KeyDigit(static_cast<char>(byte), state);
        if (state.FEntryActive) {
            ++digits;
            EXPECT_GE(byte, '0');
            EXPECT_LE(byte, '9');
            EXPECT_EQ(state.FEntryValue, byte - '0');
        } else {
            EXPECT_EQ(state.FEntryTicks, 0) << byte;
        }
    }
    // Together with the bounds checked above, a count of ten means that exactly '0' to '9' were
    // accepted.
    EXPECT_EQ(digits, 10);
}

TEST(NumberEntry, ClickWhileADigitWaitsIsOverwrittenByTheLaterCommit)
{
    TConsoleState state;
    Play("5", state);
    // Selecting 30 writes the register but does not cancel the waiting 5, which the tenth tick
    // then commits over it.
    EXPECT_EQ(SelectPtzCamera(30, state).Text, "30");
    EXPECT_EQ(Play(Ticks(10), state), std::vector<std::string> { "5" });
    EXPECT_EQ(state.FPtzCamera, 5);
}

TEST(NumberEntry, TypedNumbersNeverTouchTheCurrentCameraOrOutputs)
{
    TConsoleState state;
    TouchCamera(12, state);
    RouteCurrentCamera(otVideoWall, state);
    // Covers both ways to commit: 3 by running out of ticks, then 45 by its second digit.
    Play("3" + Ticks(10) + "45", state);
    EXPECT_EQ(state.FCurrentCamera, 12);
    EXPECT_EQ(state.FVideoWallCamera, 12);
    EXPECT_EQ(state.FPlasmaCamera, 0);
    EXPECT_EQ(state.FAuxCamera, 0);
    EXPECT_EQ(state.FPtzCamera, 45);
}

} // namespace
