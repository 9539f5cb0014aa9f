// Measures one start of a program, for bench/startup. No Qt here: the probe
// must not share anything with what it measures.
//
//   startup_probe offscreen IDLE_SECONDS PROGRAM [ARGS...]
//     Prints "<start-up CPU ns> <peak RSS KiB> <idle CPU ns>". Start-up CPU is
//     the CPU time of all the program's threads (per-thread schedstat) from
//     exec until the program goes idle: the first moment after which, for
//     QuietWindow, its threads neither run nor wait to run for more than
//     QuietThreshold. Idle CPU is what it uses in the IDLE_SECONDS after that
//     moment; peak RSS is VmHWM at the end.
//
//   startup_probe x11 PROGRAM [ARGS...]
//     Prints "<first frame ns>": the wall time from exec until the screen
//     shows the program's window as it finally looks. Three rows of the
//     screen are read every millisecond; the first frame is the last time
//     they changed before they stayed unchanged for SettleTime. A window
//     manager's empty frame or a half-drawn window does not count, only the
//     window as drawn.
//
// The program is ended with SIGTERM after the measurement. With
// STARTUP_PROBE_TRACE set, the x11 mode says on stderr when the rows changed.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto SampleInterval = 2ms;
constexpr auto QuietWindow = 500ms;
constexpr std::int64_t QuietThreshold = 2'000'000; // ns of running or waiting to run
constexpr auto FramePoll = 1ms;
constexpr auto SettleTime = 2s;
constexpr auto GiveUp = 30s;

[[noreturn]] void Fail(const std::string& message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(2);
}

pid_t Launch(char** argv)
{
    const pid_t pid = fork();
    if (pid < 0)
        Fail("cannot fork");
    if (pid == 0) {
        execv(argv[0], argv);
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

bool Alive(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
}

// The scheduler's account of every thread of a process. A thread that has
// ended keeps the last figures read for it.
class TThreadAccount {
public:
    explicit TThreadAccount(pid_t pid)
        : FTaskDir("/proc/" + std::to_string(pid) + "/task")
    {
    }

    void Read()
    {
        DIR* dir = opendir(FTaskDir.c_str());
        if (!dir)
            return;
        while (const dirent* entry = readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            std::ifstream stat(FTaskDir + "/" + entry->d_name + "/schedstat");
            std::int64_t running = 0;
            std::int64_t waiting = 0;
            if (stat >> running >> waiting)
                FThreads[entry->d_name] = { running, waiting };
        }
        closedir(dir);
    }

    std::int64_t Running() const
    {
        return Sum([](const TTimes& t) { return t.Running; });
    }
    std::int64_t Busy() const
    {
        return Sum([](const TTimes& t) { return t.Running + t.Waiting; });
    }

private:
    struct TTimes {
        std::int64_t Running;
        std::int64_t Waiting;
    };

    std::int64_t Sum(const std::function<std::int64_t(const TTimes&)>& part) const
    {
        std::int64_t total = 0;
        for (const auto& [tid, times] : FThreads)
            total += part(times);
        return total;
    }

    std::string FTaskDir;
    std::map<std::string, TTimes> FThreads;
};

long PeakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

int MeasureOffscreen(int idleSeconds, char** argv)
{
    struct TSample {
        Clock::time_point At;
        std::int64_t Running;
        std::int64_t Busy;
    };
    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(argv);
    TThreadAccount account(pid);
    std::vector<TSample> samples;
    std::size_t quietFrom = 0; // the oldest sample still inside the quiet window
    for (;;) {
        std::this_thread::sleep_for(SampleInterval);
        if (!Alive(pid))
            Fail(std::string(argv[0]) + " ended during start-up");
        account.Read();
        const TSample now { Clock::now(), account.Running(), account.Busy() };
        samples.push_back(now);
        while (samples[quietFrom].At < now.At - QuietWindow)
            ++quietFrom;
        if (now.At - samples[quietFrom].At >= QuietWindow - SampleInterval
            && now.Busy - samples[quietFrom].Busy < QuietThreshold)
            break;
        if (now.At - start > GiveUp)
            Fail(std::string(argv[0]) + " never went idle");
    }
    const TSample idle = samples[quietFrom];
    std::this_thread::sleep_until(idle.At + std::chrono::seconds(idleSeconds));
    account.Read();
    const std::int64_t idleCpu = account.Running() - idle.Running;
    const long peak = PeakResidentKiB(pid);
    if (!Alive(pid))
        Fail(std::string(argv[0]) + " ended while idle");
    Stop(pid);
    std::printf(
        "%lld %ld %lld\n", static_cast<long long>(idle.Running), peak, static_cast<long long>(idleCpu));
    return 0;
}

// A digest of three rows of the screen.
std::uint64_t ScreenRows(Display* display, Window root, int width, int height)
{
    std::uint64_t hash = 1469598103934665603ULL; // FNV-1a
    for (const int y : { height / 4, height / 2, height * 3 / 4 }) {
        XImage* row = XGetImage(display, root, 0, y, static_cast<unsigned>(width), 1, AllPlanes, ZPixmap);
        if (!row)
            Fail("cannot read the screen");
        for (int x = 0; x < width; ++x) {
            hash ^= XGetPixel(row, x, 0);
            hash *= 1099511628211ULL;
        }
        XDestroyImage(row);
    }
    return hash;
}

int MeasureFirstFrame(char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        Fail("cannot open the display (is DISPLAY set?)");
    const int screen = DefaultScreen(display);
    const Window root = RootWindow(display, screen);
    const int width = DisplayWidth(display, screen);
    const int height = DisplayHeight(display, screen);

    const std::uint64_t before = ScreenRows(display, root, width, height);
    const Clock::time_point start = Clock::now();
    const pid_t pid = Launch(argv);
    std::uint64_t shown = before;
    Clock::time_point changed = start;
    for (;;) {
        std::this_thread::sleep_for(FramePoll);
        const std::uint64_t rows = ScreenRows(display, root, width, height);
        const Clock::time_point now = Clock::now();
        if (rows != shown) {
            if (std::getenv("STARTUP_PROBE_TRACE"))
                std::fprintf(stderr, "changed at %.1f ms\n",
                    std::chrono::duration<double, std::milli>(now - start).count());
            shown = rows;
            changed = now;
        } else if (shown != before && now - changed >= SettleTime) {
            break;
        }
        if (!Alive(pid))
            Fail(std::string(argv[0]) + " ended before its window was drawn");
        if (now - start > GiveUp)
            Fail(std::string(argv[0]) + " never drew its window");
    }
    Stop(pid);
    XCloseDisplay(display);
    std::printf("%lld\n", static_cast<long long>(std::chrono::nanoseconds(changed - start).count()));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 4 && std::strcmp(argv[1], "offscreen") == 0)
        return MeasureOffscreen(std::atoi(argv[2]), argv + 3);
    if (argc >= 3 && std::strcmp(argv[1], "x11") == 0)
        return MeasureFirstFrame(argv + 2);
    std::fprintf(stderr,
        "usage: startup_probe offscreen IDLE_SECONDS PROGRAM [ARGS...]\n"
        "       startup_probe x11 PROGRAM [ARGS...]\n");
    return 2;
}
