#pragma once

// The square sizes of a program's own icon, in pixels.

#include <algorithm>
#include <array>
#include <initializer_list>

// The sizes window managers show a window's icon at (title bars, task lists,
// window switchers), as TApplication::SetDesktopEntry takes them. The program
// carries these pictures inside; a window manager scales them for other sizes.
inline constexpr std::initializer_list<int> WindowIconSizes { 16, 32, 48 };

// The sizes an icon theme holds for a desktop entry, which menus and software
// centres show: the pictures installed beside the program.
inline constexpr std::array<int, 7> InstalledIconSizes { 16, 24, 32, 48, 64, 128, 256 };

static_assert(
    std::ranges::all_of(WindowIconSizes,
        [](int size) { return std::ranges::find(InstalledIconSizes, size) != InstalledIconSizes.end(); }),
    "every window icon is installed too");
