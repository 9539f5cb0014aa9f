#pragma once

// The window's layout (WindowLayout.h) bound to TForm1: which field holds the
// control of each row, the items of the context menu with their handlers,
// and the layout's colours and fonts as the platform takes them. The places,
// sizes, texts and fonts stand in the layout alone.

#include "TFont.h"

#include "ConsoleState.h"

#include "Unit1.h"
#include "WindowLayout.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

// Each binding names its row by the control's name; the window walks the
// bindings, so nothing is matched by its position in a list.

// A control at a fixed place and size, and the field that holds it.
template <typename Control> struct TPlacedControl {
    const WindowLayout::TPlacedRow* Row;
    Control* TForm1::*Field;
};

// A caption, and the field that holds it.
struct TCaption {
    const WindowLayout::TCaptionRow* Row;
    TLabel* TForm1::*Field;
};

// A number display, black with a large red number, what it shows, and the
// heading above it that names it to a screen reader.
struct TDisplayPlace {
    TPlacedControl<TMemo> Control;
    TDisplay Display;
    TLabel* TForm1::*Heading;
};

namespace LayoutBinding {

// The layout's row of the named control; a name the layout lacks does not
// compile.
consteval const WindowLayout::TPlacedRow* PlacedRow(std::string_view name)
{
    for (const auto* row : { &WindowLayout::ControlPanel, &WindowLayout::PreviewPanel,
             &WindowLayout::ResetButton, &WindowLayout::PreviewPicture })
        if (row->Name == name)
            return row;
    for (const WindowLayout::TDisplayRow& display : WindowLayout::Displays)
        if (display.Control.Name == name)
            return &display.Control;
    throw "the layout has no such control";
}

consteval const WindowLayout::TCaptionRow* CaptionRow(std::string_view name)
{
    for (const WindowLayout::TCaptionRow& heading : WindowLayout::DisplayHeadings)
        if (heading.Name == name)
            return &heading;
    for (const auto* row : { &WindowLayout::ResetCaption, &WindowLayout::PreviewCaption })
        if (row->Name == name)
            return row;
    throw "the layout has no such caption";
}

} // namespace LayoutBinding

inline constexpr TPlacedControl<TPanel> ControlPanel { LayoutBinding::PlacedRow("Panel1"), &TForm1::Panel1 };
inline constexpr TPlacedControl<TPanel> PreviewPanel { LayoutBinding::PlacedRow("Panel2"), &TForm1::Panel2 };

inline constexpr std::array<TCaption, WindowLayout::DisplayHeadings.size()> DisplayHeadings { {
    { LayoutBinding::CaptionRow("Label2"), &TForm1::Label2 },
    { LayoutBinding::CaptionRow("Label3"), &TForm1::Label3 },
    { LayoutBinding::CaptionRow("Label4"), &TForm1::Label4 },
    { LayoutBinding::CaptionRow("Label5"), &TForm1::Label5 },
} };

namespace LayoutBinding {

// A display's binding: what it shows and its heading's field follow from its
// row of the layout.
consteval TDisplayPlace Display(std::string_view name, TMemo* TForm1::*field)
{
    for (const WindowLayout::TDisplayRow& row : WindowLayout::Displays)
        if (row.Control.Name == name)
            for (const TCaption& heading : DisplayHeadings)
                if (heading.Row->Name == row.Heading)
                    return { { &row.Control, field }, row.Display, heading.Field };
    throw "the layout has no such display, or no field holds its heading";
}

} // namespace LayoutBinding

inline constexpr std::array<TDisplayPlace, WindowLayout::Displays.size()> Displays { {
    LayoutBinding::Display("Memo1", &TForm1::Memo1),
    LayoutBinding::Display("Memo2", &TForm1::Memo2),
    LayoutBinding::Display("Memo3", &TForm1::Memo3),
    LayoutBinding::Display("Memo4", &TForm1::Memo4),
} };

// Every heading and every display of the layout is bound, each once.
static_assert(std::ranges::all_of(WindowLayout::DisplayHeadings, [](const WindowLayout::TCaptionRow& row) {
    return std::ranges::count(DisplayHeadings, &row, &TCaption::Row) == 1;
}));
static_assert(std::ranges::all_of(WindowLayout::Displays, [](const WindowLayout::TDisplayRow& row) {
    return std::ranges::count_if(Displays, [&row](const TDisplayPlace& bound) {
        return bound.Control.Row == &row.Control;
    }) == 1;
}));

// The Reset button and its caption.
inline constexpr TPlacedControl<TSpeedButton> ResetButton { LayoutBinding::PlacedRow("SpeedButton0"),
    &TForm1::SpeedButton0 };
inline constexpr TCaption ResetCaption { LayoutBinding::CaptionRow("Label6"), &TForm1::Label6 };

// The preview panel's caption and picture.
inline constexpr TCaption PreviewCaption { LayoutBinding::CaptionRow("Label10"), &TForm1::Label10 };
inline constexpr TPlacedControl<TImage> PreviewPicture { LayoutBinding::PlacedRow("Image101"),
    &TForm1::Image101 };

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

// The layout's colours and fonts as the platform takes them.
inline QColor ToColor(WindowLayout::TRgb rgb)
{
    return { rgb.Red, rgb.Green, rgb.Blue };
}

inline TFont ToFont(const WindowLayout::TFontSpec& font)
{
    return { QString::fromLatin1(font.Family.data(), static_cast<qsizetype>(font.Family.size())),
        font.PixelSize, font.Bold, ToColor(font.Colour) };
}

inline const TFont WindowFont = ToFont(WindowLayout::WindowFont);
inline const TFont HeadingFont = ToFont(WindowLayout::HeadingFont);
inline const TFont DisplayFont = ToFont(WindowLayout::DisplayFont);
inline const TFont ResetButtonFont = ToFont(WindowLayout::ResetButtonFont);
