/*
 * Keeps the site as three constant tables (cameras, legend, stacking order) and answers lookups
 * with views and pointers into them, never with copies. Control names tie the tables together:
 * every control named in a camera or legend row also appears once in the stacking order. A
 * camera's number matches neither its row index nor reliably the digits of its control, since
 * number 28 is absent and camera 21 sits on Image27. Places count from the window's corner, not
 * the plan's, so camera 8 at left 48 starts 29 pixels left of the plan's edge at 77.
 */
#include "CameraCatalogue.h"

#include <algorithm>

namespace {

// clang-format off
constexpr std::array<TCameraMarker, 45> Cameras { {
    { 1, ckFixed, "Image1", { 880, 456 }, { 29, 18 }, ldLeft, "Label14", { 873, 470 }, lcRed, "camera01.bmp" },
    { 2, ckPtz, "Image2", { 785, 516 }, { 30, 28 }, ldUpRight, "Label13", { 782, 544 }, lcRed, "camera02.bmp" },
    { 3, ckFixed, "Image3", { 640, 552 }, { 17, 28 }, ldUp, "Label12", { 656, 556 }, lcRed, "camera03.bmp" },
    { 4, ckPtz, "Image4", { 445, 564 }, { 27, 28 }, ldLeft, "Label11", { 457, 596 }, lcRed, "camera04.bmp" },
    { 5, ckFixed, "Image5", { 283, 595 }, { 29, 18 }, ldRight, "Label15", { 298, 610 }, lcRed, "camera05.bmp" },
    { 6, ckPtz, "Image6", { 321, 635 }, { 31, 30 }, ldUpLeft, "Label16", { 346, 662 }, lcRed, "camera06.bmp" },
    { 7, ckFixed, "Image7", { 128, 552 }, { 34, 16 }, ldRight, "Label17", { 137, 535 }, lcRed, "camera07.bmp" },
    { 8, ckPtz, "Image8", { 48, 576 }, { 30, 29 }, ldUpRight, "Label18", { 41, 591 }, lcRed, "camera08.bmp" },
    { 9, ckFixed, "Image9", { 102, 491 }, { 25, 28 }, ldUpRight, "Label19", { 121, 511 }, lcRed, "camera09.bmp" },
    { 10, ckPtz, "Image10", { 68, 424 }, { 29, 28 }, ldRight, "Label20", { 84, 409 }, lcRed, "camera10.bmp" },
    { 11, ckFixed, "Image11", { 76, 289 }, { 22, 29 }, ldUpRight, "Label21", { 65, 295 }, lcRed, "camera11.bmp" },
    { 12, ckFixed, "Image12", { 137, 313 }, { 23, 29 }, ldDownLeft, "Label22", { 145, 343 }, lcRed, "camera12.bmp" },
    { 13, ckFixed, "Image13", { 64, 347 }, { 29, 20 }, ldRight, "Label23", { 81, 375 }, lcRed, "camera13.bmp" },
    { 14, ckPtz, "Image14", { 136, 232 }, { 28, 27 }, ldUp, "Label24", { 137, 215 }, lcRed, "camera14.bmp" },
    { 15, ckPtz, "Image15", { 67, 77 }, { 28, 27 }, ldDown, "Label25", { 73, 55 }, lcRed, "camera15.bmp" },
    { 16, ckPtz, "Image16", { 200, 72 }, { 26, 28 }, ldRight, "Label26", { 185, 79 }, lcRed, "camera16.bmp" },
    { 17, ckFixed, "Image17", { 369, 100 }, { 27, 13 }, ldLeft, "Label27", { 399, 100 }, lcRed, "camera17.bmp" },
    { 18, ckFixed, "Image18", { 446, 108 }, { 28, 15 }, ldRight, "Label28", { 455, 84 }, lcRed, "camera18.bmp" },
    { 19, ckPtz, "Image19", { 512, 104 }, { 28, 27 }, ldUp, "Label29", { 527, 84 }, lcRed, "camera19.bmp" },
    { 20, ckPtz, "Image20", { 560, 112 }, { 29, 28 }, ldRight, "Label30", { 583, 108 }, lcRed, "camera20.bmp" },
    { 21, ckPtz, "Image27", { 176, 216 }, { 28, 28 }, ldUp, "Label31", { 178, 200 }, lcRed, "camera21.bmp" },
    { 22, ckFixed, "Image21", { 704, 160 }, { 34, 16 }, ldLeft, "Label32", { 715, 141 }, lcRed, "camera22.bmp" },
    { 23, ckFixed, "Image22", { 748, 173 }, { 29, 21 }, ldRight, "Label33", { 763, 157 }, lcRed, "camera23.bmp" },
    { 24, ckPtz, "Image23", { 847, 211 }, { 29, 27 }, ldUpLeft, "Label34", { 851, 197 }, lcRed, "camera24.bmp" },
    { 25, ckPtz, "Image44", { 761, 237 }, { 28, 26 }, ldDown, "Label35", { 784, 252 }, lcRed, "camera25.bmp" },
    { 26, ckFixed, "Image25", { 913, 400 }, { 19, 29 }, ldUp, "Label36", { 933, 420 }, lcRed, "camera26.bmp" },
    { 27, ckPtz, "Image26", { 920, 464 }, { 31, 30 }, ldUpLeft, "Label37", { 947, 485 }, lcRed, "camera27.bmp" },
    { 29, ckPtz, "Image29", { 318, 488 }, { 30, 31 }, ldUpLeft, "Label39", { 345, 517 }, lcRed, "camera29.bmp" },
    { 30, ckPtz, "Image30", { 182, 408 }, { 30, 31 }, ldDownRight, "Label40", { 209, 411 }, lcRed, "camera30.bmp" },
    { 31, ckPtz, "Image31", { 222, 360 }, { 31, 31 }, ldDownLeft, "Label41", { 203, 368 }, lcRed, "camera31.bmp" },
    { 32, ckPtz, "Image32", { 246, 320 }, { 30, 31 }, ldUpLeft, "Label9", { 278, 323 }, lcRed, "camera32.bmp" },
    { 33, ckPtz, "Image33", { 254, 256 }, { 30, 31 }, ldUpLeft, "Label42", { 275, 288 }, lcRed, "camera33.bmp" },
    { 34, ckPtz, "Image34", { 206, 168 }, { 28, 28 }, ldUp, "Label43", { 235, 168 }, lcRed, "camera34.bmp" },
    { 35, ckPtz, "Image35", { 273, 178 }, { 26, 28 }, ldRight, "Label44", { 291, 200 }, lcRed, "camera16.bmp" },
    { 36, ckPtz, "Image36", { 303, 334 }, { 30, 31 }, ldUpRight, "Label45", { 331, 352 }, lcRed, "camera36.bmp" },
    { 37, ckPtz, "Image37", { 375, 525 }, { 26, 28 }, ldRight, "Label46", { 403, 512 }, lcRed, "camera16.bmp" },
    { 38, ckInactive, "Image41", { 495, 165 }, { 22, 29 }, ldDownLeft, "Label47", { 487, 196 }, lcGrey, "camera38.bmp" },
    { 39, ckInactive, "Image45", { 513, 171 }, { 22, 29 }, ldDownLeft, "Label49", { 507, 202 }, lcGrey, "camera38.bmp" },
    { 40, ckInactive, "Image46", { 533, 177 }, { 22, 29 }, ldDownLeft, "Label50", { 526, 209 }, lcGrey, "camera38.bmp" },
    { 41, ckInactive, "Image38", { 775, 378 }, { 16, 28 }, ldUp, "Label51", { 779, 362 }, lcGrey, "camera41.bmp" },
    { 42, ckInactive, "Image39", { 791, 374 }, { 16, 28 }, ldUp, "Label52", { 795, 362 }, lcGrey, "camera41.bmp" },
    { 43, ckInactive, "Image40", { 807, 370 }, { 16, 28 }, ldUp, "Label53", { 811, 354 }, lcGrey, "camera41.bmp" },
    { 44, ckPtz, "Image43", { 735, 413 }, { 29, 30 }, ldDownLeft, "Label48", { 767, 428 }, lcRed, "camera44.bmp" },
    { 45, ckPtz, "Image24", { 636, 169 }, { 28, 28 }, ldDown, "Label54", { 671, 180 }, lcRed, "camera45.bmp" },
    { 46, ckPtz, "Image42", { 703, 205 }, { 28, 26 }, ldDown, "Label55", { 734, 216 }, lcRed, "camera46.bmp" },
} };

// Each entry borrows a marker's icon file, so its size and lens must stay those of that marker:
// camera04.bmp is 27 by 28 here and for camera 4, camera22.bmp is 34 by 16 here and for camera 22.
// Redrawing either file at another size means changing both rows. Inactive cameras have no entry.
constexpr std::array<TLegendEntry, 2> Legend { {
    { ckPtz, "Image48", { 819, 66 }, { 27, 28 }, ldLeft, "Label7", { 856, 72 }, "Telecamera + Brandeggio", "camera04.bmp" },
    { ckFixed, "Image47", { 818, 102 }, { 34, 16 }, ldLeft, "Label8", { 856, 104 }, "Telecamera fissa", "camera22.bmp" },
} };

// The length is 1 plan, 2 captions, 45 markers, 45 number labels and 2 legend icons, 95 in all.
// Adding a camera adds two names here and raises the count by two; a count larger than the list
// would compile and leave empty names at the end. The order decides who gets the mouse: Image41
// covers columns 495 to 516 and Image45 begins at 513, so in the four shared columns Image45,
// listed later, wins wherever their rows also meet.
constexpr std::array<std::string_view, 95> StackingOrder {
    "Image100", "Label7", "Label8", "Image1", "Image2", "Image3", "Image4", "Image5", "Label11",
    "Label12", "Label13", "Label14", "Image6", "Image7", "Image8", "Label15", "Label16", "Image9",
    "Label17", "Label18", "Image10", "Image11", "Image12", "Label19", "Label20", "Label21",
    "Image13", "Image14", "Image15", "Image16", "Image17", "Image18", "Image19", "Image20",
    "Image21", "Label22", "Label23", "Label24", "Label25", "Label26", "Label27", "Label28",
    "Label29", "Label30", "Image22", "Image23", "Image24", "Image25", "Image26", "Image27",
    "Label31", "Label32", "Label33", "Label34", "Label35", "Label36", "Label37", "Image29",
    "Label39", "Image30", "Image31", "Image32", "Label40", "Label41", "Image33", "Label9",
    "Image34", "Image35", "Image36", "Image37", "Label42", "Label43", "Label44", "Label45",
    "Label46", "Image38", "Image39", "Image40", "Image41", "Image42", "Image43", "Image44",
    "Image45", "Image46", "Label47", "Label48", "Label49", "Label50", "Label51", "Label52",
    "Label53", "Label54", "Label55", "Image47", "Image48",
};
// clang-format on

} // namespace

// The span looks at an array with static storage, so callers may keep it, or pointers to its rows,
// for as long as the program runs.
std::span<const TCameraMarker> CameraCatalogue()
{
    return Cameras;
}

// Both entries also live as long as the program, and so do the literals behind their string views.
std::span<const TLegendEntry> LegendEntries()
{
    return Legend;
}

// A search by the Number field is needed because the gap at 28 shifts the later rows: camera 29 is
// at index 27, not 28.
const TCameraMarker* FindCamera(TCameraNumber number)
{
    const auto row = std::ranges::find(Cameras, number, &TCameraMarker::Number);
    // The result points at the table's own row, so nobody has to free it. Numbers 0 and 28 have no
    // row and give nullptr.
    return row == Cameras.end() ? nullptr : &*row;
}

// Compares the whole control name, case included. "Image21" finds camera 22, while the plan
// "Image100", the legend icon "Image47" and number labels such as "Label31" give nullptr, which
// tells camera markers from the other controls.
const TCameraMarker* FindMarker(std::string_view control)
{
    // Marker names are unique in the table, so the first match is the only one.
    const auto row = std::ranges::find(Cameras, control, &TCameraMarker::Marker);
    return row == Cameras.end() ? nullptr : &*row;
}

// Front to back is bottom to top; walking the span in reverse meets the topmost control first.
std::span<const std::string_view> SiteStackingOrder()
{
    return StackingOrder;
}
