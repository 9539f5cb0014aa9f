// The font a control takes when it is placed: that of the control or the
// ground it is placed on, unless it is given another.

#include "TClientArea.h"
#include "TLabel.h"
#include "TPanel.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

bool SameFont(const TFont& a, const TFont& b)
{
    return a.Name == b.Name && a.Height == b.Height && a.Bold == b.Bold && a.Color == b.Color;
}

TEST(ControlFont, AControlTakesTheFontOfWhatItIsPlacedOn)
{
    const TFont windowFont { QStringLiteral("Arial"), 11, true, Qt::black };
    const TFont panelFont { QStringLiteral("Arial"), 13, false, Qt::blue };
    TClientArea area;
    area.SetFont(windowFont);
    auto* panel = new TPanel(&area);
    auto* onArea = new TLabel(&area);
    panel->SetControlFont(panelFont);
    auto* onPanel = new TLabel(panel);
    QWidget plain;
    auto* onPlain = new TLabel(&plain);

    EXPECT_TRUE(SameFont(onArea->ControlFont(), windowFont)) << "the window's bold font";
    EXPECT_TRUE(SameFont(panel->ControlFont(), panelFont));
    EXPECT_TRUE(SameFont(onPanel->ControlFont(), panelFont)) << "the panel's, not the window's";
    EXPECT_TRUE(SameFont(onPlain->ControlFont(), TFont {})) << "nothing to take it from";
    EXPECT_TRUE(onArea->font().bold());
    EXPECT_EQ(onArea->font().pixelSize(), 11);
    EXPECT_FALSE(onPanel->font().bold());
}

} // namespace
