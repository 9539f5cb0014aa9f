/*
 * Checks the table of site cameras against literal expectations: numbers and kinds, control names,
 * lookups, stacking order, shared icons, colours and overlaps. The tests share no state; each
 * reads the catalogue, and where needed the legend entries and the stacking order, afresh. Control
 * names tie these three sources together: the stacking test rebuilds the full list of names from
 * the plan, the camera rows and the legend, and the overlap test joins the geometry of the rows to
 * their rank in the stacking order.
 */
#include "CameraCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps the order of the catalogue, so comparing the result with an ascending list also requires
// the rows of one kind to stand in ascending order.
std::vector<int> NumbersOfKind(TCameraKind kind)
{
    std::vector<int> numbers;
    for (const auto& row : CameraCatalogue())
        if (row.Kind == kind)
            numbers.push_back(row.Number);
    return numbers;
}

TEST(CameraCatalogue, KindsAndNumbers)
{
    EXPECT_EQ(CameraCatalogue().size(), 45u);
    const std::vector<int> ptz { 2, 4, 6, 8, 10, 14, 15, 16, 19, 20, 21, 24, 25, 27, 29, 30, 31, 32, 33, 34,
        35, 36, 37, 44, 45, 46 };
    const std::vector<int> fixed { 1, 3, 5, 7, 9, 11, 12, 13, 17, 18, 22, 23, 26 };
    const std::vector<int> inactive { 38, 39, 40, 41, 42, 43 };
    EXPECT_EQ(NumbersOfKind(ckPtz), ptz);
    EXPECT_EQ(NumbersOfKind(ckFixed), fixed);
    EXPECT_EQ(NumbersOfKind(ckInactive), inactive);

    std::set<int> numbers;
    // The insertion reports false for a number already present, so a duplicate fails here. With 45
    // distinct numbers, no 28, a lowest of 1 and a highest of 46, the set can only be 1 to 46
    // without 28.
    for (const auto& row : CameraCatalogue())
        EXPECT_TRUE(numbers.insert(row.Number).second) << int(row.Number);
    EXPECT_EQ(numbers.count(28), 0u);
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 46);
}

TEST(CameraCatalogue, ControlNamesAreUniqueAcrossTheSite)
{
    // The set starts with the plan's control, so a marker, label or legend control that reuses its
    // name fails as well.
    std::set<std::string_view> names { PlanControl };
    for (const auto& row : CameraCatalogue()) {
        EXPECT_TRUE(names.insert(row.Marker).second) << row.Marker;
        EXPECT_TRUE(names.insert(row.Label).second) << row.Label;
        EXPECT_TRUE(row.Marker.starts_with("Image"));
        EXPECT_TRUE(row.Label.starts_with("Label"));
    }
    for (const auto& entry : LegendEntries()) {
        EXPECT_TRUE(names.insert(entry.IconControl).second) << entry.IconControl;
        EXPECT_TRUE(names.insert(entry.CaptionLabel).second) << entry.CaptionLabel;
    }
    // One plan, a marker and a label for each of 45 cameras, and an icon and a caption for each of
    // two legend entries: 95 names.
    EXPECT_EQ(names.size(), 1u + 90u + 4u);
}

TEST(CameraCatalogue, Lookups)
{
    struct Row {
        TCameraNumber Number;
        std::string_view Marker;
        std::string_view Label;
    };
    // A few rows whose control numbers differ from the camera number.
    const Row rows[] = { { 21, "Image27", "Label31" }, { 32, "Image32", "Label9" },
        { 25, "Image44", "Label35" }, { 44, "Image43", "Label48" }, { 1, "Image1", "Label14" } };
    for (const auto& r : rows) {
        const auto* byNumber = FindCamera(r.Number);
        ASSERT_NE(byNumber, nullptr) << int(r.Number);
        EXPECT_EQ(byNumber->Marker, r.Marker);
        EXPECT_EQ(byNumber->Label, r.Label);
        // Compares pointers, not contents: both lookups must lead to the same row object.
        EXPECT_EQ(FindMarker(r.Marker), byNumber);
    }
    // 28 is the gap inside the range; 0 and 47 lie just outside its ends.
    for (int number : { 0, 28, 47, 99, 255 })
        EXPECT_EQ(FindCamera(static_cast<TCameraNumber>(number)), nullptr) << number;
    // Only a camera's marker may be found: Image47 is a legend icon, Label9 is the label of camera
    // 32, and image1 differs from Image1 in case alone.
    for (auto control : { "Image28", "Image100", "Image47", "Label9", "", "image1" })
        EXPECT_EQ(FindMarker(control), nullptr) << control;
}

TEST(CameraCatalogue, StackingOrderHoldsEverySiteControlOnce)
{
    const auto order = SiteStackingOrder();
    std::map<std::string_view, int> seen;
    for (auto name : order)
        ++seen[name];

    std::vector<std::string_view> expected { PlanControl };
    for (const auto& row : CameraCatalogue()) {
        expected.push_back(row.Marker);
        expected.push_back(row.Label);
    }
    for (const auto& entry : LegendEntries()) {
        expected.push_back(entry.IconControl);
        expected.push_back(entry.CaptionLabel);
    }
    // Equal sizes rule out names beyond the expected ones, which the loop below would not notice.
    EXPECT_EQ(order.size(), expected.size());
    // Indexing the map creates a zero count for an absent name, so a missing control fails with 0
    // and a repeated one with 2 or more.
    for (auto name : expected)
        EXPECT_EQ(seen[name], 1) << name;

    // The plan lies beneath everything, the legend captions next, the legend icons on top.
    EXPECT_EQ(order[0], PlanControl);
    EXPECT_EQ(order[1], "Label7");
    EXPECT_EQ(order[2], "Label8");
    EXPECT_EQ(order[order.size() - 2], "Image47");
    EXPECT_EQ(order[order.size() - 1], "Image48");
}

TEST(CameraCatalogue, SharedIconsAgreeInSizeAndDirection)
{
    struct Use {
        TSize Size;
        TLensDirection Lens;
        TCameraKind Kind;
    };
    std::map<std::string_view, std::vector<Use>> uses;
    for (const auto& row : CameraCatalogue())
        uses[row.Icon].push_back({ row.MarkerSize, row.Lens, row.Kind });
    for (const auto& entry : LegendEntries())
        uses[entry.Icon].push_back({ entry.IconSize, entry.Lens, entry.Kind });

    // Three groups of three cameras share an icon, which leaves 45 - 6 = 39 icons; the two legend
    // entries reuse camera icons and add none.
    EXPECT_EQ(uses.size(), 39u);
    for (const auto& [icon, list] : uses)
        for (const auto& use : list) {
            // Each list got its first entry when its icon was first met, so there is always a
            // front to compare the others with.
            EXPECT_EQ(use.Size.Width, list.front().Size.Width) << icon;
            EXPECT_EQ(use.Size.Height, list.front().Size.Height) << icon;
            EXPECT_EQ(use.Lens, list.front().Lens) << icon;
            EXPECT_EQ(use.Kind, list.front().Kind) << icon;
        }

    const std::map<std::string_view, std::set<int>> groups {
        { FindCamera(38)->Icon, { 38, 39, 40 } },
        { FindCamera(41)->Icon, { 41, 42, 43 } },
        { FindCamera(16)->Icon, { 16, 35, 37 } },
    };
    // Collects every camera that uses the icon, so an extra user fails just as a missing one does.
    for (const auto& [icon, cameras] : groups) {
        std::set<int> users;
        for (const auto& row : CameraCatalogue())
            if (row.Icon == icon)
                users.insert(row.Number);
        EXPECT_EQ(users, cameras) << icon;
    }
    EXPECT_EQ(LegendEntries()[0].Icon, FindCamera(4)->Icon);
    EXPECT_EQ(LegendEntries()[1].Icon, FindCamera(22)->Icon);
}

TEST(CameraCatalogue, LegendAndLabelColours)
{
    // Stops the test on another size, because the lines below index both entries.
    ASSERT_EQ(LegendEntries().size(), 2u);
    EXPECT_EQ(LegendEntries()[0].Kind, ckPtz);
    EXPECT_EQ(LegendEntries()[0].Caption, "Telecamera + Brandeggio");
    EXPECT_EQ(LegendEntries()[1].Kind, ckFixed);
    EXPECT_EQ(LegendEntries()[1].Caption, "Telecamera fissa");
    for (const auto& row : CameraCatalogue())
        EXPECT_EQ(row.LabelColour, row.Kind == ckInactive ? lcGrey : lcRed) << int(row.Number);
}

// Where two controls of the site overlap, the one stacked higher takes the
// mouse. Number labels are 6 x 14 for one digit and 12 x 14 for two.
TEST(CameraCatalogue, OverlapsAndWhichControlLiesOnTop)
{
    struct Rect {
        int Left, Top, Width, Height;
    };
    // Holds only camera markers and labels; the plan, which lies beneath everything, and the
    // legend are left out of the overlaps.
    std::map<std::string_view, Rect> rects;
    for (const auto& row : CameraCatalogue()) {
        rects[row.Marker]
            = { row.MarkerPlace.Left, row.MarkerPlace.Top, row.MarkerSize.Width, row.MarkerSize.Height };
        rects[row.Label] = { row.LabelPlace.Left, row.LabelPlace.Top, row.Number < 10 ? 6 : 12, 14 };
    }
    const auto order = SiteStackingOrder();
    // A position in the stacking order, where a larger one means nearer the top.
    const auto rank = [&](std::string_view name) { return std::ranges::find(order, name) - order.begin(); };

    std::set<std::pair<std::string_view, std::string_view>> found; // (top, beneath)
    // Taking only a < b visits each pair once and skips a control paired with itself. The
    // comparisons are strict, so touching edges do not count: a label 6 wide at left 0 does not
    // overlap one at left 6.
    for (const auto& [a, ra] : rects)
        for (const auto& [b, rb] : rects)
            if (a < b && ra.Left < rb.Left + rb.Width && rb.Left < ra.Left + ra.Width
                && ra.Top < rb.Top + rb.Height && rb.Top < ra.Top + ra.Height)
                found.insert(rank(a) > rank(b) ? std::pair { a, b } : std::pair { b, a });

    // Labels of cameras 3, 5, 6, 9, 11, 20, 27, 29, 30, 35, 36 and 42 lie over
    // their marker's corner; marker 25 over its own label; 38, 39, 40 in a row.
    const std::set<std::pair<std::string_view, std::string_view>> expected {
        { "Label12", "Image3" },
        { "Label15", "Image5" },
        { "Label16", "Image6" },
        { "Label19", "Image9" },
        { "Label21", "Image11" },
        { "Label30", "Image20" },
        { "Label37", "Image26" },
        { "Label39", "Image29" },
        { "Label40", "Image30" },
        { "Label44", "Image35" },
        { "Label45", "Image36" },
        { "Label52", "Image39" },
        { "Image44", "Label35" },
        { "Image45", "Image41" },
        { "Image46", "Image45" },
    };
    EXPECT_EQ(found, expected);
}

} // namespace
