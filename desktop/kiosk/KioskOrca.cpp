// kiosk-orca [ORCA OPTIONS...]: starts Orca for a kiosk session with
// SIGSEGV blocked.
//
// Debian 12's Orca (43) sets a Python handler for SIGSEGV, which can never
// run: Python's own signal handler only notes the signal and returns, the
// faulting instruction runs again, and the main thread spins there for
// ever, silent, while Orca's other threads go on. With the signal blocked,
// a fault ends Orca at once instead (the kernel takes a fault whose signal
// is blocked as unhandled), and kiosk-supervise starts it again. The
// blocked signal is inherited across exec, but a shell in between would
// unblock it, so this starts Orca itself.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <vector>

#include <unistd.h>

int main(int argc, char* argv[])
{
    sigset_t faults;
    sigemptyset(&faults);
    sigaddset(&faults, SIGSEGV);
    sigprocmask(SIG_BLOCK, &faults, nullptr);
    std::vector<char*> arguments(argv, argv + argc);
    static char orca[] = "orca";
    arguments[0] = orca;
    arguments.push_back(nullptr);
    execvp(orca, arguments.data());
    std::fprintf(stderr, "kiosk-orca: cannot start orca: %s\n", std::strerror(errno));
    return 127;
}
