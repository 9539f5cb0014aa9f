#pragma once

// Opening the display. When no platform plugin can start (no X server, no
// Wayland compositor, a plugin that is not installed), Qt prints a few lines
// of its own and ends the process with abort(). While the toolkit starts, a
// TDisplayStart holds back everything written to stderr and watches Qt's
// messages; on Qt's fatal one it prints a single line of ours, naming what is
// missing and what to do, and ends the process with exit code 1. When the
// toolkit starts, whatever was held back is written out unchanged.

#include <QString>

#include <cstdio>

class TDisplayStart final {
public:
    // `title` begins the line; `program` is the command to suggest.
    TDisplayStart(const QString& title, const QString& program);
    ~TDisplayStart();
    TDisplayStart(const TDisplayStart&) = delete;
    TDisplayStart& operator=(const TDisplayStart&) = delete;

private:
    int FSavedStderr = -1;
    std::FILE* FHeld = nullptr;
};
