#include "WindowExtents.h"

#include <gtest/gtest.h>

namespace {

const QString Component = QStringLiteral("org.a11y.atspi.Component");

TEST(WindowExtents, OnlyComponentExtentsInWindowCoordinatesAreAnsweredHere)
{
    const struct {
        QString Interface;
        QString Member;
        QVariantList Arguments;
        bool Answered;
    } cases[] = {
        { Component, "GetExtents", { uint(rcWindow) }, true },
        { Component, "GetExtents", { uint(rcScreen) }, false },
        { Component, "GetExtents", { uint(rcParent) }, false },
        { Component, "GetExtents", {}, false }, // refused by the rules before it comes here
        // Qt answers these right in window coordinates.
        { Component, "GetPosition", { uint(rcWindow) }, false },
        { Component, "GetAccessibleAtPoint", { 10, 10, uint(rcWindow) }, false },
        { "org.a11y.atspi.Text", "GetCharacterExtents", { 0, uint(rcWindow) }, false },
        { "org.a11y.atspi.Image", "GetExtents", { uint(rcWindow) }, false },
    };
    for (const auto& call : cases)
        EXPECT_EQ(AsksWindowExtents(call.Interface, call.Member, call.Arguments), call.Answered)
            << call.Interface.toStdString() << "." << call.Member.toStdString() << " with "
            << call.Arguments.size() << " arguments";
}

TEST(WindowExtents, AreTheScreenRectangleFromTheWindowsCorner)
{
    // Marker 1 under a title bar 19 high, its window at the screen's left edge.
    EXPECT_EQ(WindowExtents({ 880, 475, 29, 18 }, { 0, 19, 1280, 1005 }), QRect(880, 456, 29, 18));
    // A window moved right and down; a rectangle partly outside it keeps its size.
    EXPECT_EQ(WindowExtents({ 90, 150, 40, 30 }, { 100, 140, 300, 200 }), QRect(-10, 10, 40, 30));
}

} // namespace
