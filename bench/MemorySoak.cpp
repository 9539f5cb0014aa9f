// Memory of the operator window over a long run of random real input, the
// window model test's (RandomInput.h), seed 42 unless given: the heap in use
// (mallinfo2: bytes handed out by malloc and not yet freed) and the resident
// memory after the warm-up and after 10^4, 10^5 and 10^6 events, and how
// much each grew per 10^4 events after the warm-up. The heap in use does not
// depend on the machine's load, but runs of the same seed and build differ
// by a few kilobytes (docs/performance.md).
//
//   memory_soak [--events N] [--seed S]
//       the table; QT_QPA_PLATFORM=offscreen, or xcb under Xvfb
//   memory_soak --guard [--bound BYTES]
//       for CI: the heap in use after 2*10^4 events less that after 10^4,
//       failing when it is more than the bound (16 KiB unless given)

#include "TApplication.h"
#include "Unit1.h"

#include "ConsoleState.h"

#include <QApplication>
#include <QMenu>
#include <QString>
#include <QtGlobal>

#include "InputStep.h"
#include "RandomInput.h"
#include "WindowHelpers.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr long long WarmUpEvents = 2'000;

struct TSample {
    long long Events;
    long long HeapBytes;
    long long ResidentBytes;
};

long long HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

long long ResidentBytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmRSS:") {
            long long kib = 0;
            status >> kib;
            return kib * 1024;
        }
    }
    return 0;
}

// Offscreen, every menu opened makes Qt say that the platform cannot raise
// the menu's window or grab the keyboard: a million events would print a
// hundred thousand lines. Each message is printed once.
void PrintEachMessageOnce(QtMsgType, const QMessageLogContext&, const QString& message)
{
    static std::set<QString> printed;
    if (printed.insert(message).second)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

TSample Sample(long long events)
{
    // What is freed in the arena but not yet given back does not count as in
    // use; trimming makes the resident figure show the same.
    malloc_trim(0);
    return { events, HeapInUse(), ResidentBytes() };
}

double PerTenThousand(const TSample& from, const TSample& to, long long TSample::*field)
{
    return static_cast<double>(to.*field - from.*field) * 1e4 / static_cast<double>(to.Events - from.Events);
}

struct TOptions {
    long long Events = 1'000'000;
    std::uint64_t Seed = 42;
    bool Guard = false;
    long long Bound = 16 * 1024;
};

// What the steps sent, by kind.
struct TCounts {
    long long Clicks = 0; // single and double clicks, and presses released elsewhere
    long long Touches = 0; // taps and holds
    long long Keys = 0;
    long long Ticks = 0;
    long long MenusChosen = 0; // menus opened, then an item chosen
    long long MenusClosed = 0; // menus opened, then closed without a choice

    void Add(const TInputStep& step)
    {
        if (step.Kind == ikTap || step.Kind == ikHold)
            ++Touches;
        else if (step.IsPointer())
            ++Clicks;
        else if (step.Kind == ikKey)
            ++Keys;
        else
            ++Ticks;
        if (step.MenuOpened)
            ++(step.MenuItem >= 0 ? MenusChosen : MenusClosed);
    }
};

bool ParseOptions(int argc, char** argv, TOptions& options)
{
    for (int index = 1; index < argc; ++index) {
        const char* option = argv[index];
        const char* value = index + 1 < argc ? argv[index + 1] : nullptr;
        if (std::strcmp(option, "--guard") == 0) {
            options.Guard = true;
            continue;
        }
        if (!value)
            return false;
        if (std::strcmp(option, "--events") == 0)
            options.Events = std::strtoll(value, nullptr, 10);
        else if (std::strcmp(option, "--seed") == 0)
            options.Seed = std::strtoull(value, nullptr, 10);
        else if (std::strcmp(option, "--bound") == 0)
            options.Bound = std::strtoll(value, nullptr, 10);
        else
            return false;
        ++index;
    }
    return options.Events > WarmUpEvents && options.Bound >= 0;
}

} // namespace

int main(int argc, char** argv)
{
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--events N (more than %lld)] [--seed S] | --guard [--bound BYTES]\n",
            argv[0], WarmUpEvents);
        return 2;
    }
    if (options.Guard)
        options.Events = 20'000;

    qInstallMessageHandler(PrintEachMessageOnce);
    TApplication application;
    application.Initialize(argv[0]);
    QStringList shown;
    application.OnException = [&shown](const QString& message) { shown.append(message); };

    TheConsole = TConsoleState {};
    auto form = std::make_unique<TForm1>();
    form->resize(1100, 800); // the whole layout, without scrolling
    if (!ShowActive(*form)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    TRandomInput input(*form, options.Seed);
    TCounts counts;

    std::vector<long long> checkpoints { WarmUpEvents };
    for (long long at : { 10'000LL, 20'000LL, 100'000LL, 1'000'000LL, 10'000'000LL }) {
        if (at <= options.Events && (at != 20'000 || options.Guard))
            checkpoints.push_back(at);
    }
    if (checkpoints.back() != options.Events)
        checkpoints.push_back(options.Events);

    std::vector<TSample> samples;
    long long events = 0;
    for (const long long checkpoint : checkpoints) {
        for (; events < checkpoint; ++events)
            counts.Add(input.Step());
        samples.push_back(Sample(events));
        if (!shown.isEmpty()) {
            std::fprintf(stderr, "the window showed an exception after %lld events: %s\n", events,
                qPrintable(shown.join('\n')));
            return 1;
        }
    }

    std::printf("memory soak: seed %llu, %s, %lld events: %lld clicks, %lld taps and holds, %lld keys, "
                "%lld ticks; %lld menus chosen, %lld closed\n",
        static_cast<unsigned long long>(options.Seed), qPrintable(QGuiApplication::platformName()), events,
        counts.Clicks, counts.Touches, counts.Keys, counts.Ticks, counts.MenusChosen, counts.MenusClosed);
    if (counts.MenusChosen == 0 || counts.MenusClosed == 0) {
        std::fprintf(stderr, "no context menu was opened: the input does not reach the window\n");
        return 1;
    }

    if (options.Guard) {
        const TSample& first = samples[samples.size() - 2];
        const TSample& second = samples.back();
        const long long growth = second.HeapBytes - first.HeapBytes;
        std::printf("heap in use after %lld events: %lld bytes; after %lld: %lld bytes; growth %lld bytes "
                    "(bound %lld)\n",
            first.Events, first.HeapBytes, second.Events, second.HeapBytes, growth, options.Bound);
        if (growth > options.Bound) {
            std::printf("FAILED: the heap in use grows with the events handled\n");
            return 1;
        }
        return 0;
    }

    std::printf("\n| events | heap in use | resident |\n|---|---|---|\n");
    for (const TSample& sample : samples)
        std::printf("| %lld%s | %.1f KiB | %.1f KiB |\n", sample.Events,
            sample.Events == WarmUpEvents ? " (warm-up)" : "", static_cast<double>(sample.HeapBytes) / 1024.0,
            static_cast<double>(sample.ResidentBytes) / 1024.0);
    const TSample& warm = samples.front();
    const TSample& last = samples.back();
    std::printf("\ngrowth per 10^4 events, events %lld to %lld: heap %+.1f bytes, resident %+.1f bytes\n",
        warm.Events, last.Events, PerTenThousand(warm, last, &TSample::HeapBytes),
        PerTenThousand(warm, last, &TSample::ResidentBytes));
    for (const TSample& sample : samples) {
        if (sample.Events == 100'000 && last.Events > 100'000)
            std::printf(
                "growth per 10^4 events, events %lld to %lld: heap %+.1f bytes, resident %+.1f bytes\n",
                sample.Events, last.Events, PerTenThousand(sample, last, &TSample::HeapBytes),
                PerTenThousand(sample, last, &TSample::ResidentBytes));
    }
    return 0;
}
