/*
 * Builds one flat list of named rectangles, all in the window's client coordinates, from the
 * camera catalogue and the layout tables. Markers, legend icons and panels are copied as they
 * stand, while controls inside a panel are first shifted by that panel's position.
 */
#include "ConsolePlaces.h"

#include "CameraCatalogue.h"

namespace {

WindowLayout::TBounds Bounds(TPlace place, TSize size)
{
    return { place.Left, place.Top, size.Width, size.Height };
}

} // namespace

std::vector<TNamedPlace> ConsolePlaces()
{
    using namespace WindowLayout;
    std::vector<TNamedPlace> places { { PlanControl, Bounds(PlanPlace, PlanSize) } };
    for (const TCameraMarker& row : CameraCatalogue())
        places.push_back({ row.Marker, Bounds(row.MarkerPlace, row.MarkerSize) });
    for (const TLegendEntry& entry : LegendEntries())
        places.push_back({ entry.IconControl, Bounds(entry.IconPlace, entry.IconSize) });
    places.push_back({ ControlPanel.Name, ControlPanel.Bounds });
    places.push_back({ PreviewPanel.Name, PreviewPanel.Bounds });
    // Bounds are relative to the panel: a display at 10,20 in a panel at 600,100 is listed at
    // 610,120.
    for (const TDisplayRow& display : Displays)
        places.push_back({ display.Control.Name, OnParent(ControlPanel, display.Control.Bounds) });
    places.push_back({ ResetButton.Name, OnParent(ControlPanel, ResetButton.Bounds) });
    places.push_back({ PreviewPicture.Name, OnParent(PreviewPanel, PreviewPicture.Bounds) });
    return places;
}
