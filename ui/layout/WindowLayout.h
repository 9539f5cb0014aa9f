#pragma once

// The window's layout as plain data: where the two panels stand and what
// they hold, where the window stands when not maximised, the sizes of its
// icon, and the colours and fonts of its texts.
//
// It names no control and no class of the window: the window binds these
// rows to its fields (ui/WindowBinding.h), and tools, tests and benchmarks read
// them without linking the window. Places are pixels at 96 dpi, origin top
// left; a panel's controls stand relative to the panel, the panels and the
// site (siteplan/) on the window's client area.

#include "CameraCatalogue.h"
#include "ConsoleState.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace WindowLayout {

struct TBounds {
    int Left;
    int Top;
    int Width;
    int Height;
};

// A control at a fixed place and size, by its name in the layout.
struct TPlacedRow {
    std::string_view Name;
    TBounds Bounds;
};

// A caption: a label that sizes itself to its text.
struct TCaptionRow {
    std::string_view Name;
    int Left;
    int Top;
    std::string_view Text;
};

// A number display, what it shows, and the heading above it that names it.
struct TDisplayRow {
    TPlacedRow Control;
    TDisplay Display;
    std::string_view Heading;
};

struct TRgb {
    std::uint8_t Red;
    std::uint8_t Green;
    std::uint8_t Blue;
};

// A font as the layout gives it: its height in pixels at 96 dpi.
struct TFontStyle {
    std::string_view Family;
    int PixelSize;
    bool Bold;
    TRgb Colour;
};

// `bounds`, given relative to `panel`, on the panel's parent.
constexpr TBounds OnParent(const TPlacedRow& panel, TBounds bounds)
{
    bounds.Left += panel.Bounds.Left;
    bounds.Top += panel.Bounds.Top;
    return bounds;
}

// The panels, on the client area above every picture and label of the site.
inline constexpr TPlacedRow ControlPanel { "Panel1", { 608, 600, 393, 121 } };
inline constexpr TPlacedRow PreviewPanel { "Panel2", { 416, 240, 258, 213 } };

// On the control panel: the four displays under their headings, and the
// Reset button above its caption.
inline constexpr std::array<TCaptionRow, 4> DisplayHeadings { {
    { "Label2", 11, 9, "Monitor plasma" },
    { "Label3", 117, 9, "Acquisizione" },
    { "Label4", 218, 9, "VideoWall" },
    { "Label5", 304, 9, "Brandeggio" },
} };

inline constexpr std::array<TDisplayRow, 4> Displays { {
    { { "Memo1", { 24, 32, 73, 57 } }, dsPlasma, "Label2" },
    { { "Memo2", { 120, 32, 65, 57 } }, dsAcquisition, "Label3" },
    { { "Memo3", { 216, 32, 65, 57 } }, dsVideoWall, "Label4" },
    { { "Memo4", { 304, 32, 65, 57 } }, dsPtz, "Label5" },
} };

inline constexpr TPlacedRow ResetButton { "SpeedButton0", { 191, 71, 18, 18 } };
inline constexpr TCaptionRow ResetCaption { "Label6", 185, 91, "Reset" };

// On the preview panel: its caption, and the picture, whose size the
// preview still (tools/assetgen) is cut to.
inline constexpr TCaptionRow PreviewCaption { "Label10", 100, 4, "Anteprima" };
inline constexpr TPlacedRow PreviewPicture { "Image101", { 5, 21, 250, 188 } };

// Where the window stands and how large it is when not maximised, frame
// included.
inline constexpr TBounds RestoredBounds { 215, 167, 783, 588 };

// How far the laid-out controls reach on the client area: the site plan and
// the panels, which the markers, labels and legend stay within.
inline constexpr int LayoutRight
    = std::max({ PlanPlace.Left + PlanSize.Width, ControlPanel.Bounds.Left + ControlPanel.Bounds.Width,
        PreviewPanel.Bounds.Left + PreviewPanel.Bounds.Width });
inline constexpr int LayoutBottom
    = std::max({ PlanPlace.Top + PlanSize.Height, ControlPanel.Bounds.Top + ControlPanel.Bounds.Height,
        PreviewPanel.Bounds.Top + PreviewPanel.Bounds.Height });

// The sizes window managers show a window's icon at (title bars, task lists,
// window switchers), as TApplication::SetDesktopEntry takes them. The program
// carries these pictures inside; a window manager scales them for other sizes.
// assets/CMakeLists.txt reads the numbers of the line below to embed those
// pictures: keep them on that one line.
inline constexpr std::initializer_list<int> WindowIconSizes { 16, 32, 48 }; // read by CMake

// The sizes an icon theme holds for a desktop entry, which menus and software
// centres show: the pictures installed beside the program.
inline constexpr std::array<int, 7> InstalledIconSizes { 16, 24, 32, 48, 64, 128, 256 };

static_assert(
    std::ranges::all_of(WindowIconSizes,
        [](int size) { return std::ranges::find(InstalledIconSizes, size) != InstalledIconSizes.end(); }),
    "every window icon is installed too");

// The colours of the window, named as the class library names them.
inline constexpr TRgb ClBlack { 0, 0, 0 };
inline constexpr TRgb ClWhite { 255, 255, 255 };
inline constexpr TRgb ClRed { 255, 0, 0 };
inline constexpr TRgb ClGray { 128, 128, 128 };

// The ground of the client area, and of a display under its number.
inline constexpr TRgb ClientColour = ClWhite;
inline constexpr TRgb DisplayColour = ClBlack;

// The colour of a camera's number label: red for a camera in use, grey for
// an inactive one.
constexpr TRgb NumberLabelColour(TLabelColour colour)
{
    return colour == lcRed ? ClRed : ClGray;
}

// The window's font, which every text uses unless given another: the number
// labels and the legend captions of the site, and the panels' captions.
inline constexpr TFontStyle WindowFont { "Arial", 11, true, ClBlack };
inline constexpr TFontStyle HeadingFont { "Arial", 13, false, ClBlack };
inline constexpr TFontStyle DisplayFont { "Arial", 43, true, ClRed };
inline constexpr TFontStyle ResetButtonFont { "Arial", 11, true, ClRed };

} // namespace WindowLayout
