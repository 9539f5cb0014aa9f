#pragma once

// Holds back everything written to the process's stderr while it lives, at
// the file descriptor: the display libraries write there themselves
// (libwayland does), not only through Qt. At its end what was held back is
// written out unchanged, in order. A line that must be seen at once goes
// past the hold with WriteNow.
//
// If stderr cannot be held back (no temporary file), it is left as it is.

#include <QByteArray>

#include <cstdio>

class TStderrHold final {
public:
    TStderrHold();
    ~TStderrHold();
    TStderrHold(const TStderrHold&) = delete;
    TStderrHold& operator=(const TStderrHold&) = delete;

    // Writes `text` to the real stderr, before anything held back.
    void WriteNow(const QByteArray& text) const;

private:
    int FRealStderr = -1;
    std::FILE* FHeld = nullptr;
};
