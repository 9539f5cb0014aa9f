/*
 * Points the stderr descriptor at a temporary file, then restores it and copies the file out.
 */
#include "StderrHold.h"

#include <unistd.h>

TStderrHold::TStderrHold()
{
    // Text buffered before the hold must still reach the real stderr.
    std::fflush(stderr);
    FHeld = std::tmpfile();
    if (!FHeld)
        return;
    FRealStderr = dup(STDERR_FILENO);
    if (FRealStderr >= 0 && dup2(fileno(FHeld), STDERR_FILENO) < 0) {
        close(FRealStderr);
        FRealStderr = -1;
    }
}

TStderrHold::~TStderrHold()
{
    // Buffered text must go into the file before the descriptor is switched back, or it would
    // overtake what is held.
    std::fflush(stderr);
    if (FRealStderr >= 0) {
        dup2(FRealStderr, STDERR_FILENO);
        close(FRealStderr);
    }
    if (!FHeld)
        return;
    std::rewind(FHeld);
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, FHeld)) > 0)
        std::fwrite(buffer, 1, count, stderr);
    std::fclose(FHeld);
}

void TStderrHold::WriteNow(const QByteArray& text) const
{
    std::fflush(stderr);
    const int target = FRealStderr >= 0 ? FRealStderr : STDERR_FILENO;
    [[maybe_unused]] const ssize_t written
        = write(target, text.constData(), static_cast<std::size_t>(text.size()));
}
