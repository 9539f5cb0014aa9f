#include "ReaderTexts.h"
#include "TForm.h"
#include "TImage.h"
#include "TLabel.h"
#include "TPanel.h"

#include <QAccessible>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <memory>

namespace {

// A bare window with controls stacked as a site: a ground picture, two
// markers of which the later covers the earlier's corner, a number label read
// only in the first marker's name lying over the ground and its corner, and a
// panel with a control on it, above them all.
class PointerQueries : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>();
        Ground = Make<TImage>("Ground", { 0, 0, 200, 200 });
        Lower = Make<TImage>("Lower", { 20, 20, 30, 30 });
        Upper = Make<TImage>("Upper", { 40, 40, 30, 30 });
        Number = new TLabel(Form->ClientArea());
        Number->SetName("Number");
        Number->SetCaption("12");
        Number->SetPlace(10, 45);
        Panel = Make<TPanel>("Panel", { 100, 100, 80, 80 });
        OnPanel = new TImage(Panel);
        OnPanel->SetName("OnPanel");
        OnPanel->SetBounds(10, 10, 20, 20);
        SetReaderLabels(*Lower, { Number }, lrOnlyInName);
        Form->resize(250, 250);
        ASSERT_TRUE(ShowActive(*Form));
    }

    template <typename Control> Control* Make(const char* name, QRect bounds)
    {
        auto* control = new Control(Form->ClientArea());
        control->SetName(name);
        control->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        return control;
    }

    // Where a reader descending from the window by point queries ends, at a
    // point of the client area.
    QString FoundAt(QPoint at) const
    {
        const QPoint global = Form->ClientArea()->mapToGlobal(at);
        QAccessibleInterface* found = QAccessible::queryAccessibleInterface(Form.get());
        for (QAccessibleInterface* next = found; next; next = next->childAt(global.x(), global.y()))
            found = next;
        return found->object()->objectName();
    }

    std::unique_ptr<TForm> Form;
    TImage* Ground = nullptr;
    TImage* Lower = nullptr;
    TImage* Upper = nullptr;
    TLabel* Number = nullptr;
    TPanel* Panel = nullptr;
    TImage* OnPanel = nullptr;
};

TEST_F(PointerQueries, ThePointFindsWhatTheMouseTakesThere)
{
    const struct {
        QPoint At;
        const char* Found;
    } cases[] = {
        { { 5, 5 }, "Ground" }, // nothing lies on it
        { { 30, 30 }, "Lower" },
        { { 45, 45 }, "Upper" }, // where Upper covers Lower
        { { 65, 65 }, "Upper" },
        { { 12, 50 }, "Lower" }, // the number label, over the ground alone
        { { 21, 50 }, "Lower" }, // the number label, over its marker's corner
        { { 105, 105 }, "Panel" }, // the panel, over the ground
        { { 115, 115 }, "OnPanel" },
    };
    for (const auto& point : cases)
        EXPECT_EQ(FoundAt(point.At), point.Found) << point.At.x() << "," << point.At.y();
}

TEST_F(PointerQueries, ChildrenComeTopmostFirstWithoutNameOnlyLabels)
{
    QAccessibleInterface* client = QAccessible::queryAccessibleInterface(Form->ClientArea());
    ASSERT_NE(client, nullptr);
    QStringList order;
    for (int index = 0; index < client->childCount(); ++index)
        order << client->child(index)->object()->objectName();
    EXPECT_EQ(order, (QStringList { "Panel", "Upper", "Lower", "Ground" }));
    for (int index = 0; index < client->childCount(); ++index)
        EXPECT_EQ(client->indexOfChild(client->child(index)), index);
}

} // namespace
