// console_places: prints where the controls of the console's window stand,
// one line each, in the window's client coordinates:
//
//   console_places [NAME...]
//   NAME LEFT TOP WIDTH HEIGHT
//
// With names, only their lines, in the order asked; a name the window does
// not have ends it with 1. Scripts that click the running console read their
// places here rather than from the sources.

#include "ConsolePlaces.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

void Print(const TNamedPlace& place)
{
    const WindowLayout::TBounds& bounds = place.Bounds;
    std::printf("%.*s %d %d %d %d\n", static_cast<int>(place.Name.size()), place.Name.data(), bounds.Left,
        bounds.Top, bounds.Width, bounds.Height);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<TNamedPlace> places = ConsolePlaces();
    if (argc == 1) {
        std::ranges::for_each(places, Print);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        const auto place = std::ranges::find(places, name, &TNamedPlace::Name);
        if (place == places.end()) {
            std::fprintf(stderr, "console_places: the window has no control %s\n", argv[i]);
            return 1;
        }
        Print(*place);
    }
    return 0;
}
