#pragma once

// The controls of the window's two panels, with their places relative to the
// panel, sizes, texts and fonts, and the items of the context menu, as tables
// the window walks.

#include "TFont.h"

#include "ConsoleState.h"

#include "Unit1.h"

#include <QColor>

#include <array>

// Each row names a control, the window's field that holds it, and what the
// control is made from; the window walks the rows, so nothing is matched by
// its position in a list.

// A control at a fixed place and size.
template <typename Control> struct TPlacedControl {
    const char* Name;
    Control* TForm1::*Field;
    int Left, Top, Width, Height;
};

inline constexpr TPlacedControl<TPanel> ControlPanel { "Panel1", &TForm1::Panel1, 608, 600, 393, 121 };
inline constexpr TPlacedControl<TPanel> PreviewPanel { "Panel2", &TForm1::Panel2, 416, 240, 258, 213 };

// A caption: a label that sizes itself to its text.
struct TCaption {
    const char* Name;
    TLabel* TForm1::*Field;
    int Left, Top;
    const char* Text;
};

// The headings over the displays, in Arial regular 13 pixels.
inline constexpr std::array<TCaption, 4> DisplayHeadings { {
    { "Label2", &TForm1::Label2, 11, 9, "Monitor plasma" },
    { "Label3", &TForm1::Label3, 117, 9, "Acquisizione" },
    { "Label4", &TForm1::Label4, 218, 9, "VideoWall" },
    { "Label5", &TForm1::Label5, 304, 9, "Brandeggio" },
} };

// A number display, black with a large red number, what it shows, and the
// heading above it that names it to a screen reader.
struct TDisplayPlace {
    TPlacedControl<TMemo> Control;
    TDisplay Display;
    TLabel* TForm1::*Heading;
};

inline constexpr std::array<TDisplayPlace, 4> Displays { {
    { { "Memo1", &TForm1::Memo1, 24, 32, 73, 57 }, dsPlasma, &TForm1::Label2 },
    { { "Memo2", &TForm1::Memo2, 120, 32, 65, 57 }, dsAcquisition, &TForm1::Label3 },
    { { "Memo3", &TForm1::Memo3, 216, 32, 65, 57 }, dsVideoWall, &TForm1::Label4 },
    { { "Memo4", &TForm1::Memo4, 304, 32, 65, 57 }, dsPtz, &TForm1::Label5 },
} };

// The Reset button and its caption.
inline constexpr TPlacedControl<TSpeedButton> ResetButton { "SpeedButton0", &TForm1::SpeedButton0, 191, 71,
    18, 18 };
inline constexpr TCaption ResetCaption { "Label6", &TForm1::Label6, 185, 91, "Reset" };

// The preview panel's caption and picture.
inline constexpr TCaption PreviewCaption { "Label10", &TForm1::Label10, 100, 4, "Anteprima" };
inline constexpr TPlacedControl<TImage> PreviewPicture { "Image101", &TForm1::Image101, 5, 21, 250, 188 };

// The items of the context menu, in the menu's order: the output each routes
// the current camera to, and its handler.
struct TMenuItemEntry {
    const char* Name;
    TMenuItem* TForm1::*Field;
    TOutput Output;
    void (TForm1::*Handler)();
};

inline constexpr std::array<TMenuItemEntry, 4> MenuItems { {
    { "Out1_1", &TForm1::Out1_1, otPlasma, &TForm1::Out1_1Click },
    { "Out2_1", &TForm1::Out2_1, otAcquisition, &TForm1::Out2_1Click },
    { "Out3_1", &TForm1::Out3_1, otVideoWall, &TForm1::Out3_1Click },
    { "Aux1", &TForm1::Aux1, otAux, &TForm1::Aux1Click },
} };

// Colours and fonts of the window.
inline const QColor ClRed { 255, 0, 0 };
inline const QColor ClGray { 128, 128, 128 };
inline const TFont WindowFont { QStringLiteral("Arial"), 11, true, Qt::black };
inline const TFont HeadingFont { QStringLiteral("Arial"), 13, false, Qt::black };
inline const TFont DisplayFont { QStringLiteral("Arial"), 43, true, ClRed };
inline const TFont ResetButtonFont { QStringLiteral("Arial"), 11, true, ClRed };
