#pragma once

// A reference model of the console, written from the console's behaviour
// tables alone, for the randomised tests: what the registers hold and what
// the four displays show after each thing the operator does. It shares no
// code, type or constant with the console core and never calls it, so a
// fault in the core cannot hide by being copied here. Plain integers and
// strings; the outputs are numbered in the order of the context menu.

#include <array>
#include <cstdint>
#include <string>

class TConsoleModel {
public:
    // Outputs in menu order; only the first three have a display.
    static constexpr int Plasma = 0;
    static constexpr int Acquisition = 1;
    static constexpr int VideoWall = 2;
    static constexpr int Aux = 3;
    // Display 3 shows the pan/tilt camera.
    static constexpr int PtzDisplay = 3;
    // Ticks after which a lone typed digit commits.
    static constexpr int TimeoutTicks = 10;

    // A mouse button released over a marker with handlers, or over Reset.
    void Touch(int camera) { FCurrent = camera; }

    // A context menu item chosen.
    void Route(int output)
    {
        FOutputs[static_cast<std::size_t>(output)] = FCurrent;
        if (output != Aux)
            Show(output, FCurrent);
    }

    // A left click on a pan/tilt marker or on Reset, or a typed number committed.
    void SelectPtz(int camera)
    {
        FPtz = camera;
        Show(PtzDisplay, camera);
    }

    // A character typed to the window (one byte; any value).
    void Key(std::uint8_t ch)
    {
        if (ch < '0' || ch > '9')
            return;
        const int digit = ch - '0';
        if (!FWaiting) {
            FWaiting = true;
            FValue = digit;
            FTicks = TimeoutTicks;
            return;
        }
        const int number = FValue * 10 + digit;
        FWaiting = false;
        FValue = 0;
        FTicks = 0;
        SelectPtz(number);
    }

    // A tick of the 100 ms timer.
    void Tick()
    {
        if (FTicks == 0)
            return;
        if (--FTicks > 0)
            return;
        const int number = FValue;
        FWaiting = false;
        FValue = 0;
        SelectPtz(number);
    }

    int Current() const { return FCurrent; }
    int Ptz() const { return FPtz; }
    int Output(int output) const { return FOutputs[static_cast<std::size_t>(output)]; }
    bool Waiting() const { return FWaiting; }
    int Value() const { return FValue; }
    int Ticks() const { return FTicks; }
    // What display 0..3 shows: Plasma, Acquisition, VideoWall, then pan/tilt.
    const std::string& Display(int display) const { return FDisplays[static_cast<std::size_t>(display)]; }
    // How many times a display's text was written, the same text included.
    int Writes(int display) const { return FWrites[static_cast<std::size_t>(display)]; }

private:
    void Show(int display, int camera)
    {
        FDisplays[static_cast<std::size_t>(display)] = std::to_string(camera);
        ++FWrites[static_cast<std::size_t>(display)];
    }

    int FCurrent = 0;
    int FPtz = 0;
    std::array<int, 4> FOutputs {};
    bool FWaiting = false;
    int FValue = 0;
    int FTicks = 0;
    std::array<std::string, 4> FDisplays { "0", "0", "0", "0" };
    std::array<int, 4> FWrites {};
};
