#pragma once

// The controls of the window's two panels, with their places relative to the
// panel, sizes, texts and fonts, as tables the window walks.

#include "TFont.h"

#include "ConsoleState.h"

#include <QColor>

#include <array>

struct TPanelPlace {
    const char* Name;
    int Left, Top, Width, Height;
};

inline constexpr TPanelPlace Panel1Place { "Panel1", 608, 600, 393, 121 };
inline constexpr TPanelPlace Panel2Place { "Panel2", 416, 240, 258, 213 };

// A heading over a display, in Arial regular 13 pixels.
struct THeading {
    const char* Name;
    int Left, Top;
    const char* Caption;
};

inline constexpr std::array<THeading, 4> DisplayHeadings { {
    { "Label2", 11, 9, "Monitor plasma" },
    { "Label3", 117, 9, "Acquisizione" },
    { "Label4", 218, 9, "VideoWall" },
    { "Label5", 304, 9, "Brandeggio" },
} };

// A number display, black with a large red number, and what it shows.
struct TDisplayPlace {
    const char* Name;
    int Left, Top, Width, Height;
    TDisplay Display;
};

inline constexpr std::array<TDisplayPlace, 4> Displays { {
    { "Memo1", 24, 32, 73, 57, dsPlasma },
    { "Memo2", 120, 32, 65, 57, dsAcquisition },
    { "Memo3", 216, 32, 65, 57, dsVideoWall },
    { "Memo4", 304, 32, 65, 57, dsPtz },
} };

// The Reset button and its caption.
inline constexpr TPanelPlace ResetButtonPlace { "SpeedButton0", 191, 71, 18, 18 };
inline constexpr THeading ResetCaption { "Label6", 185, 91, "Reset" };

// The preview panel's caption and picture.
inline constexpr THeading PreviewCaption { "Label10", 100, 4, "Anteprima" };
inline constexpr TPanelPlace PreviewPlace { "Image101", 5, 21, 250, 188 };

// The menu items of the context menu, in the order of the outputs.
struct TMenuItemPlace {
    const char* Name;
    TOutput Output;
};

inline constexpr std::array<TMenuItemPlace, 4> MenuItems { {
    { "Out1_1", otPlasma },
    { "Out2_1", otAcquisition },
    { "Out3_1", otVideoWall },
    { "Aux1", otAux },
} };

// Colours and fonts of the window.
inline const QColor ClRed { 255, 0, 0 };
inline const QColor ClGray { 128, 128, 128 };
inline const TFont WindowFont { QStringLiteral("Arial"), 11, true, Qt::black };
inline const TFont HeadingFont { QStringLiteral("Arial"), 13, false, Qt::black };
inline const TFont DisplayFont { QStringLiteral("Arial"), 43, true, ClRed };
inline const TFont ResetButtonFont { QStringLiteral("Arial"), 11, true, ClRed };
