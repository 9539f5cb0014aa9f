// Random operations on a console block, each checked against the reference
// model: the registers, what each operation returns for the displays, and
// the invariants that hold whatever the sequence (every register within
// 0..99, the entry registers idle after a commit).

#include "ConsoleState.h"
#include "NumberEntry.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ConsoleModel.h"
#include "RandomRun.h"

namespace {

constexpr TOutput Outputs[] = { otPlasma, otAcquisition, otVideoWall, otAux };
constexpr TDisplay Displays[] = { dsPlasma, dsAcquisition, dsVideoWall, dsPtz };

// The display a model display number stands for, and what the core must
// have returned: the display the model wrote, with its text, or nothing.
std::optional<TDisplayUpdate> ExpectedUpdate(
    const TConsoleModel& model, const std::array<int, 4>& writesBefore)
{
    for (int display = 0; display < 4; ++display) {
        if (model.Writes(display) != writesBefore[static_cast<std::size_t>(display)])
            return TDisplayUpdate { Displays[display], model.Display(display) };
    }
    return std::nullopt;
}

std::string Describe(const std::optional<TDisplayUpdate>& update)
{
    if (!update)
        return "nothing";
    std::ostringstream text;
    text << "display " << int { update->Display } << " \"" << update->Text << "\"";
    return text.str();
}

TEST(ConsoleProperty, RandomOperationsMatchTheReferenceModel)
{
    const TRandomRun run = RandomRunFromEnvironment("ConsoleProperty", 1'000'000);
    TRandom random(run.Seed);
    TConsoleState state;
    TConsoleModel model;
    TRecentSteps steps;

    for (long long index = 0; index < run.Events; ++index) {
        std::array<int, 4> writesBefore {};
        for (int display = 0; display < 4; ++display)
            writesBefore[static_cast<std::size_t>(display)] = model.Writes(display);

        std::ostringstream step;
        std::optional<TDisplayUpdate> update;
        bool entryStep = false;
        const int kind = random.Below(100);
        if (kind < 15) {
            const auto camera = static_cast<TCameraNumber>(random.Below(100));
            step << "TouchCamera(" << int { camera } << ")";
            TouchCamera(camera, state);
            model.Touch(camera);
        } else if (kind < 35) {
            const int output = random.Below(4);
            step << "RouteCurrentCamera(" << output << ")";
            update = RouteCurrentCamera(Outputs[output], state);
            model.Route(output);
        } else if (kind < 45) {
            const auto camera = static_cast<TCameraNumber>(random.Below(100));
            step << "SelectPtzCamera(" << int { camera } << ")";
            update = SelectPtzCamera(camera, state);
            model.SelectPtz(camera);
        } else if (kind < 75) {
            // Mostly digits, so that two-digit numbers get typed; the rest
            // any byte at all, the high ones included.
            const auto ch
                = static_cast<std::uint8_t>(random.Chance(75) ? '0' + random.Below(10) : random.Below(256));
            step << "KeyDigit(" << int { ch } << ")";
            update = KeyDigit(static_cast<char>(ch), state);
            model.Key(ch);
            entryStep = true;
        } else {
            step << "TickEntry()";
            update = TickEntry(state);
            model.Tick();
            entryStep = true;
        }
        steps.Add(index, step.str() + " -> " + Describe(update));

        const auto expected = ExpectedUpdate(model, writesBefore);
        const bool same = update == expected && state.FCurrentCamera == model.Current()
            && state.FPtzCamera == model.Ptz() && state.FEntryActive == model.Waiting()
            && state.FEntryValue == model.Value() && state.FEntryTicks == model.Ticks()
            && state.FPlasmaCamera == model.Output(TConsoleModel::Plasma)
            && state.FAcquisitionCamera == model.Output(TConsoleModel::Acquisition)
            && state.FVideoWallCamera == model.Output(TConsoleModel::VideoWall)
            && state.FAuxCamera == model.Output(TConsoleModel::Aux);
        ASSERT_TRUE(same) << "seed " << run.Seed << ", operation #" << index << ": expected "
                          << Describe(expected) << "\n"
                          << steps.Text();

        // Whatever the sequence: every register within 0..99, the entry
        // count-down within its ten ticks, and idle right after a commit.
        const std::uint8_t registers[]
            = { state.FCurrentCamera, state.FPtzCamera, state.FEntryValue, state.FEntryTicks,
                  state.FPlasmaCamera, state.FAcquisitionCamera, state.FVideoWallCamera, state.FAuxCamera };
        for (const auto value : registers)
            ASSERT_LE(value, 99) << "seed " << run.Seed << ", operation #" << index;
        ASSERT_LE(state.FEntryTicks, EntryTimeoutTicks);
        ASSERT_EQ(state.FEntryActive, state.FEntryTicks != 0)
            << "seed " << run.Seed << ", operation #" << index;
        if (entryStep && update) {
            ASSERT_TRUE(!state.FEntryActive && state.FEntryValue == 0 && state.FEntryTicks == 0)
                << "seed " << run.Seed << ", operation #" << index << ": entry not idle after a commit";
        }
    }
}

} // namespace
