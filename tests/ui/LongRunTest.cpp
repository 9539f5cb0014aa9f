// The window over the life of a console that is never restarted: the 100 ms
// timer ticking for a month, and a million typed digits. Nothing may wrap
// (a lone digit still commits on exactly the tenth tick at the end) and
// nothing may pile up (the heap in use is the same at the end as after the
// first part; sanitizer builds, whose allocator mallinfo2 does not see, skip
// that check).

#include "Unit1.h"

#include "TMemo.h"
#include "TTimer.h"

#include "ConsoleState.h"

#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleModel.h"
#include "ConsoleWindowFixture.h"
#include "RandomRun.h"

#include <malloc.h>

#include <cstdlib>
#include <string>

namespace {

constexpr long long TicksPerHour = 36'000; // one every 100 ms
constexpr long long TicksPerMonth = 31 * 24 * TicksPerHour; // 26,784,000
// What the heap in use may move by between two points of a run that should
// hold nothing more at the second: allocator bookkeeping, not a growth.
constexpr long long HeapSlack = 4 * 1024;

long long HeapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

bool HeapIsMeasurable()
{
    return std::getenv("STREVONA_SANITIZERS") == nullptr;
}

class LongRun : public ConsoleWindowFixture {
protected:
    void SetUp() override
    {
        ConsoleWindowFixture::SetUp();
        if (!HasFatalFailure())
            Form->Timer1->SetEnabled(false); // the test ticks it
    }

    void Type(char ch) { QTest::keyClick(Form->windowHandle(), ch); }

    // A key typed as the window system delivers it, without waiting for the
    // window to repaint: the million digits would otherwise spend most of
    // their time painting.
    void TypeQuickly(char ch)
    {
        const QString text(QChar::fromLatin1(ch));
        const int key = Qt::Key_0 + (ch - '0');
        qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyPress, key, Qt::NoModifier, text);
        qt_handleKeyEvent(Form->windowHandle(), QEvent::KeyRelease, key, Qt::NoModifier, text);
    }
};

// A month of ticks, with a lone digit typed once an hour at a different
// moment each time: it commits on its tenth tick, never on the ninth, and
// between entries the ticks change nothing.
TEST_F(LongRun, TheTimerTicksForAMonth)
{
    long long heapAfterADay = 0;
    for (long long hour = 0; hour < TicksPerMonth / TicksPerHour; ++hour) {
        const long long typedAt = (hour * 7919) % (TicksPerHour - 20);
        const char digit = static_cast<char>('0' + hour % 10);
        for (long long tick = 0; tick < TicksPerHour; ++tick) {
            if (tick == typedAt) {
                Type(digit);
                ASSERT_EQ(TheConsole.FEntryTicks, 10) << "hour " << hour;
            }
            Form->Timer1->Tick();
            if (tick == typedAt + 8) {
                ASSERT_TRUE(TheConsole.FEntryActive) << "committed before the tenth tick, hour " << hour;
            }
            if (tick == typedAt + 9) {
                ASSERT_FALSE(TheConsole.FEntryActive) << "no commit on the tenth tick, hour " << hour;
                ASSERT_EQ(Form->Memo4->Text(), QString(QChar::fromLatin1(digit))) << "hour " << hour;
            }
        }
        ASSERT_EQ(TheConsole.FEntryTicks, 0) << "hour " << hour;
        if (hour == 23)
            heapAfterADay = HeapInUse();
    }
    EXPECT_EQ(TheConsole.FPtzCamera, (TicksPerMonth / TicksPerHour - 1) % 10);
    if (HeapIsMeasurable()) {
        EXPECT_LE(HeapInUse() - heapAfterADay, HeapSlack);
    }
}

// A million digits typed as real keys, in random runs: pairs that commit at
// once and lone digits left to time out, each display checked against the
// reference model after every commit.
TEST_F(LongRun, AMillionDigitsAreTyped)
{
    const TRandomRun run = RandomRunFromEnvironment("LongRun", 1'000'000);
    TRandom random(run.Seed);
    TConsoleModel model;
    long long heapAfterATenth = 0;
    long long commits = 0;
    for (long long typed = 0; typed < run.Events; ++typed) {
        const char digit = static_cast<char>('0' + random.Below(10));
        TypeQuickly(digit);
        model.Key(static_cast<std::uint8_t>(digit));
        if (typed % 1000 == 0)
            QCoreApplication::processEvents();
        // Now and then a pause: up to two seconds of ticks.
        if (random.Chance(30)) {
            for (int ticks = random.Below(21); ticks > 0; --ticks) {
                Form->Timer1->Tick();
                model.Tick();
            }
        }
        if (!model.Waiting()) {
            ++commits;
            ASSERT_EQ(Form->Memo4->Text().toStdString(), model.Display(TConsoleModel::PtzDisplay))
                << "seed " << run.Seed << ", digit #" << typed;
        }
        ASSERT_EQ(int { TheConsole.FEntryValue }, model.Value())
            << "seed " << run.Seed << ", digit #" << typed;
        ASSERT_EQ(int { TheConsole.FEntryTicks }, model.Ticks())
            << "seed " << run.Seed << ", digit #" << typed;
        if (typed + 1 == run.Events / 10)
            heapAfterATenth = HeapInUse();
    }
    EXPECT_GT(commits, run.Events / 3);
    if (HeapIsMeasurable() && heapAfterATenth > 0) {
        EXPECT_LE(HeapInUse() - heapAfterATenth, HeapSlack);
    }
}

} // namespace
