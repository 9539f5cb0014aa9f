#pragma once

// The window's layout (WindowLayout.h) bound to TForm1: which field holds the
// control of each row, which output each item of the context menu routes and
// which handler it calls, and the layout's fonts as the controls take them.
// The places, sizes, texts and fonts stand in the layout alone.

#include "TFont.h"

#include "ConsoleState.h"

#include "LayoutInQt.h"
#include "Unit1.h"

#include <algorithm>
#include <array>
#include <string_view>

// Each binding names its row by the control's name; the window walks the
// bindings, so nothing is matched by its position in a list.
namespace WindowBinding {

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

// The layout's row of the named display heading; a name the layout lacks
// does not compile.
consteval const WindowLayout::TCaptionRow* HeadingRow(std::string_view name)
{
    for (const WindowLayout::TCaptionRow& heading : WindowLayout::DisplayHeadings)
        if (heading.Name == name)
            return &heading;
    throw "the layout has no such heading";
}

inline constexpr TPlacedControl<TPanel> ControlPanelBinding { &WindowLayout::ControlPanel, &TForm1::Panel1 };
inline constexpr TPlacedControl<TPanel> PreviewPanelBinding { &WindowLayout::PreviewPanel, &TForm1::Panel2 };

inline constexpr std::array<TCaption, WindowLayout::DisplayHeadings.size()> HeadingBindings { {
    { HeadingRow("Label2"), &TForm1::Label2 },
    { HeadingRow("Label3"), &TForm1::Label3 },
    { HeadingRow("Label4"), &TForm1::Label4 },
    { HeadingRow("Label5"), &TForm1::Label5 },
} };

// A display's binding: what it shows and its heading's field follow from its
// row of the layout.
consteval TDisplayPlace Display(std::string_view name, TMemo* TForm1::*field)
{
    for (const WindowLayout::TDisplayRow& row : WindowLayout::Displays)
        if (row.Control.Name == name)
            for (const TCaption& heading : HeadingBindings)
                if (heading.Row->Name == row.Heading)
                    return { { &row.Control, field }, row.Display, heading.Field };
    throw "the layout has no such display, or no field holds its heading";
}

inline constexpr std::array<TDisplayPlace, WindowLayout::Displays.size()> DisplayBindings { {
    Display("Memo1", &TForm1::Memo1),
    Display("Memo2", &TForm1::Memo2),
    Display("Memo3", &TForm1::Memo3),
    Display("Memo4", &TForm1::Memo4),
} };

// Every heading and every display of the layout is bound, each once.
static_assert(std::ranges::all_of(WindowLayout::DisplayHeadings, [](const WindowLayout::TCaptionRow& row) {
    return std::ranges::count(HeadingBindings, &row, &TCaption::Row) == 1;
}));
static_assert(std::ranges::all_of(WindowLayout::Displays, [](const WindowLayout::TDisplayRow& row) {
    return std::ranges::count_if(DisplayBindings, [&row](const TDisplayPlace& bound) {
        return bound.Control.Row == &row.Control;
    }) == 1;
}));

// The Reset button and its caption.
inline constexpr TPlacedControl<TSpeedButton> ResetButtonBinding { &WindowLayout::ResetButton,
    &TForm1::SpeedButton0 };
inline constexpr TCaption ResetCaptionBinding { &WindowLayout::ResetCaption, &TForm1::Label6 };

// The preview panel's caption and picture.
inline constexpr TCaption PreviewCaptionBinding { &WindowLayout::PreviewCaption, &TForm1::Label10 };
inline constexpr TPlacedControl<TImage> PreviewPictureBinding { &WindowLayout::PreviewPicture,
    &TForm1::Image101 };

// An item of the context menu: the output it routes the current camera to,
// which also gives its caption, and its handler, which routes that output.
struct TMenuItemEntry {
    const char* Name;
    TMenuItem* TForm1::*Field;
    TOutput Output;
    void (TForm1::*Handler)();
};

// The items in the menu's order. The outputs stand here alone: each handler
// asks ItemOutput for its own.
inline constexpr std::array<TMenuItemEntry, 4> MenuItems { {
    { "Out1_1", &TForm1::Out1_1, otPlasma, &TForm1::Out1_1Click },
    { "Out2_1", &TForm1::Out2_1, otAcquisition, &TForm1::Out2_1Click },
    { "Out3_1", &TForm1::Out3_1, otVideoWall, &TForm1::Out3_1Click },
    { "Aux1", &TForm1::Aux1, otAux, &TForm1::Aux1Click },
} };

// The output of the item the field holds; a field that holds no item does
// not compile.
consteval TOutput ItemOutput(TMenuItem* TForm1::*field)
{
    for (const TMenuItemEntry& item : MenuItems)
        if (item.Field == field)
            return item.Output;
    throw "no item of the menu is held there";
}

// The layout's fonts as the controls take them, colour included; TFont turns
// them into Qt's fonts.
inline TFont ControlFont(const WindowLayout::TFontStyle& font)
{
    return { WindowLayout::ToText(font.Family), font.PixelSize, font.Bold,
        WindowLayout::ToColor(font.Colour) };
}

inline const TFont WindowControlFont = ControlFont(WindowLayout::WindowFont);
inline const TFont HeadingControlFont = ControlFont(WindowLayout::HeadingFont);
inline const TFont DisplayControlFont = ControlFont(WindowLayout::DisplayFont);
inline const TFont ResetButtonControlFont = ControlFont(WindowLayout::ResetButtonFont);

} // namespace WindowBinding
