/*
 * Asks the console window the questions a screen reader asks through Qt's accessibility interfaces
 * and compares the answers with tables and with the controls themselves. The tests go from single
 * controls, to the shape of the whole tree, to what actions do, to the text of the displays. State
 * lives in the fixture's form and in the global TheConsole, so a test that plays several scenarios
 * reopens the window before each one. Actions are judged by playing the same steps with real mouse
 * clicks first and comparing registers and displays afterwards.
 */
#include "Unit1.h"

#include "TMemo.h"
#include "TSpeedButton.h"

#include "ConsoleState.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "ConsoleWindowFixture.h"
#include "ReaderActions.h"
#include "ReaderMenuChoice.h"
#include "WindowHelpers.h"

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace {

// The window as a screen reader meets it, through Qt's accessibility.
class ReaderWindow : public ConsoleWindowFixture {
protected:
    // Qt keeps the returned interface in its own cache and owns it, so callers hold plain pointers
    // and never delete them.
    static QAccessibleInterface* Reader(QObject* object)
    {
        return QAccessible::queryAccessibleInterface(object);
    }

    // Copies the console's state into plain ints, so that two moments can be compared with one ==.
    // The values are matched by position, and the array size must follow when a register is added.
    static std::array<int, 9> Registers()
    {
        const TConsoleState& s = TheConsole;
        return { s.FCurrentCamera, s.FPtzCamera, s.FEntryActive, s.FEntryValue, s.FEntryTicks,
            s.FPlasmaCamera, s.FAcquisitionCamera, s.FVideoWallCamera, s.FAuxCamera };
    }
};

// Each row is one control and all a reader should learn from it. The rows sample every kind: fixed
// and pan/tilt markers, grey markers, legend icons, Reset, displays, labels, images and panels.
TEST_F(ReaderWindow, RolesNamesTextsAndLabels)
{
    struct Case {
        const char* Control;
        QAccessible::Role Role;
        QString Name;
        std::optional<QString> Text; // what the text interface reads, where there is one
        // Compared as a whole list, so the order of the names counts too.
        QStringList Actions;
        // Only a label that is the whole name: readers speak the label, then
        // the name unless the label already said it.
        const char* LabelledBy;
        bool Disabled;
    };
    const QStringList both { Press, ShowMenu };
    // The number in a control's name is not always the camera's: Image27 reads as 21, Image41 as
    // 38 and Image38 as 41. Grey markers are disabled yet still offer their menu; legend icons
    // offer only the menu too, but are not disabled.
    const Case cases[] = {
        { "Image12", QAccessible::Button, "12 Telecamera fissa", {}, both, nullptr, false },
        { "Image1", QAccessible::Button, "1 Telecamera fissa", {}, both, nullptr, false },
        { "Image30", QAccessible::Button, "30 Telecamera + Brandeggio", {}, both, nullptr, false },
        { "Image27", QAccessible::Button, "21 Telecamera + Brandeggio", {}, both, nullptr, false },
        { "Image41", QAccessible::Button, "38", {}, { ShowMenu }, "Label47", true },
        { "Image38", QAccessible::Button, "41", {}, { ShowMenu }, "Label51", true },
        { "Image48", QAccessible::Button, "Telecamera + Brandeggio", {}, { ShowMenu }, "Label7", false },
        { "Image47", QAccessible::Button, "Telecamera fissa", {}, { ShowMenu }, "Label8", false },
        { "SpeedButton0", QAccessible::Button, "Reset", "0", both, "Label6", false },
        { "Memo1", QAccessible::EditableText, "Monitor plasma", "0", {}, "Label2", false },
        { "Memo3", QAccessible::EditableText, "VideoWall", "0", {}, "Label4", false },
        { "Memo4", QAccessible::EditableText, "Brandeggio", "0", {}, "Label5", false },
        { "Label4", QAccessible::StaticText, "VideoWall", {}, {}, nullptr, false },
        { "Label8", QAccessible::StaticText, "Telecamera fissa", {}, {}, nullptr, false },
        { "Image100", QAccessible::Graphic, "", {}, {}, nullptr, false },
        { "Image101", QAccessible::Graphic, "Anteprima", {}, {}, "Label10", false },
        { "Panel1", QAccessible::Pane, "", {}, {}, nullptr, false },
        { "Panel2", QAccessible::Pane, "", {}, {}, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Control);
        TControl* control = Control(c.Control);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* reader = Reader(control);
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->role(), c.Role);
        EXPECT_EQ(reader->text(QAccessible::Name), c.Name);
        EXPECT_EQ(reader->text(QAccessible::Description), "");
        QAccessibleTextInterface* text = reader->textInterface();
        // An assertion rather than an expectation, because the next step reads c.Text whenever the
        // control has a text interface, and that is only valid if the row holds a text.
        ASSERT_EQ(text != nullptr, c.Text.has_value());
        if (text) {
            EXPECT_EQ(text->text(0, text->characterCount()), *c.Text);
        }
        // A control without actions must still hand out an action interface, one whose list is
        // empty.
        EXPECT_EQ(reader->actionInterface()->actionNames(), c.Actions);
        const auto labels = reader->relations(QAccessible::Label);
        // The count must be right before front() is read below; an empty list has no front.
        ASSERT_EQ(labels.size(), c.LabelledBy ? 1 : 0);
        if (c.LabelledBy) {
            EXPECT_EQ(labels.front().first->object(), Control(c.LabelledBy));
        }
        EXPECT_EQ(reader->state().disabled, c.Disabled);
        // The displays have the role of editable text but cannot be edited by the reader, so
        // exactly that role must also say read-only.
        EXPECT_EQ(reader->state().readOnly, c.Role == QAccessible::EditableText);
    }
}

// Walking the tree meets every control once, except the number labels: they
// are read in their marker's name, which they label.
TEST_F(ReaderWindow, EachControlIsMetOnceAndNumberLabelsOnlyInTheirMarkersName)
{
    // A multiset, so that a control reached by two paths counts twice and fails the check for
    // exactly one meeting below.
    std::multiset<QObject*> met;
    // A walk with an explicit stack. The order of the visits does not matter, as only the number
    // of meetings is used.
    std::vector<QAccessibleInterface*> pending { Reader(Form.get()) };
    while (!pending.empty()) {
        QAccessibleInterface* reader = pending.back();
        pending.pop_back();
        met.insert(reader->object());
        for (int i = 0; i < reader->childCount(); ++i) {
            QAccessibleInterface* child = reader->child(i);
            ASSERT_NE(child, nullptr);
            // child() and indexOfChild() must be inverses, or a reader moving to a sibling would
            // land on the wrong control.
            EXPECT_EQ(reader->indexOfChild(child), i);
            pending.push_back(child);
        }
    }

    std::set<QObject*> numberLabels;
    for (const TCameraMarker& row : CameraCatalogue()) {
        TControl* label = Form->SiteControl(row.Label);
        numberLabels.insert(label);
        // The relation seen from the label's side: Labelled leads from a number label to its
        // marker, where Label, used in the test above, leads from a control to its label.
        const auto labelFor = Reader(label)->relations(QAccessible::Labelled);
        ASSERT_EQ(labelFor.size(), 1) << row.Label;
        EXPECT_EQ(labelFor.front().first->object(), Form->SiteControl(row.Marker)) << row.Label;
    }
    const QList<TControl*> controls = Form->findChildren<TControl*>();
    // Guards the loop below, which would pass without checking anything if the search found no
    // controls.
    ASSERT_GT(controls.size(), 100);
    int focusable = 0;
    for (TControl* control : controls) {
        const auto expected = numberLabels.contains(control) ? 0U : 1U;
        EXPECT_EQ(met.count(control), expected) << control->Name().toStdString();
        // Only what the keyboard highlight visits: the markers, legend icons and Reset.
        const bool keyboard = Form->InKeyboardOrder(*control);
        EXPECT_EQ(Reader(control)->state().focusable, keyboard) << control->Name().toStdString();
        EXPECT_FALSE(Reader(control)->state().focused) << control->Name().toStdString();
        focusable += keyboard ? 1 : 0;
    }
    // 45 markers, two legend icons and Reset. A fixed total catches the case where InKeyboardOrder
    // and the focusable state are wrong in the same way, which the comparison in the loop cannot
    // see.
    EXPECT_EQ(focusable, 48);
    // The first Tab from a fresh window goes to camera 1. Nothing read as focused before it, so
    // the state must follow the highlight.
    QTest::keyClick(Form->windowHandle(), Qt::Key_Tab);
    EXPECT_TRUE(Reader(Control("Image1"))->state().focused) << "the highlighted marker reads as focused";
}

// A scenario played once with the mouse and once with the readers' actions
// gives the same registers and displays.
TEST_F(ReaderWindow, ActionsDoWhatTheMouseDoes)
{
    // One user action, written so that both playbacks can run it: Press is a left click or the
    // press action, ShowMenu a right click or the menu action followed by choosing Item.
    struct Step {
        const char* Control;
        QString Action;
        QString Item; // the menu item chosen after "show menu"
    };
    struct Case {
        const char* Name;
        std::vector<Step> Steps;
        // In the order plasma, acquisition, VideoWall, pan/tilt.
        QStringList Displays;
    };
    // The expected displays build up step by step. In the Reset case, pressing Image30 puts 30 on
    // the pan/tilt display, the menu of Image12 puts 12 on the acquisition display, and Reset then
    // returns only the pan/tilt display to 0, which leaves 0, 12, 0, 0.
    const Case cases[] = {
        { "press on a pan/tilt marker selects it", { { "Image30", Press, {} } }, { "0", "0", "0", "30" } },
        { "press on a fixed marker selects nothing", { { "Image3", Press, {} } }, { "0", "0", "0", "0" } },
        { "the menu's VideoWall routes the marker", { { "Image12", ShowMenu, "VideoWall" } },
            { "0", "0", "12", "0" } },
        { "the menu's Aux shows on no display", { { "Image5", ShowMenu, "Aux" } }, { "0", "0", "0", "0" } },
        { "Reset's press after a route selects camera 0",
            { { "Image30", Press, {} }, { "Image12", ShowMenu, "Acquisizione" },
                { "SpeedButton0", Press, {} } },
            { "0", "12", "0", "0" } },
        { "Reset's menu routes camera 0",
            { { "Image30", Press, {} }, { "SpeedButton0", ShowMenu, "Monitor plasma" } },
            { "0", "0", "0", "30" } },
        { "a grey marker's menu routes the current camera",
            { { "Image12", ShowMenu, "VideoWall" }, { "Image38", ShowMenu, "Acquisizione" } },
            { "0", "12", "12", "0" } },
        { "a legend icon's menu routes the current camera",
            { { "Image30", Press, {} }, { "Image48", ShowMenu, "Monitor plasma" } },
            { "30", "0", "0", "30" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);

        // Starts the scenario from a fresh window; the expected displays assume that all four
        // begin at 0.
        OpenWindow();
        for (const Step& step : c.Steps) {
            // The click is sent to the top-level window, so the control's centre has to be given
            // in window coordinates.
            const QPoint at
                = Control(step.Control)->mapTo(Form.get(), Control(step.Control)->rect().center());
            QTest::mouseClick(
                Form->windowHandle(), step.Action == Press ? Qt::LeftButton : Qt::RightButton, {}, at);
            if (step.Action == ShowMenu) {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                const auto actions = menu->actions();
                // Finds the item by its visible text, so the scenarios do not depend on the order
                // of the menu.
                const auto item = std::ranges::find(actions, step.Item, &QAction::text);
                ASSERT_NE(item, actions.end());
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*item).center());
            }
        }
        // Taken before the window is opened again for the second playback, which would otherwise
        // replace this state.
        const auto mouseRegisters = Registers();
        const QStringList mouseDisplays = Displays();
        // Ties the mouse run to the table. Without it, two playbacks that were wrong in the same
        // way would still agree.
        EXPECT_EQ(mouseDisplays, c.Displays);

        OpenWindow();
        for (const Step& step : c.Steps) {
            if (step.Action == ShowMenu)
                ChooseFromMenuByReader(*Control(step.Control), step.Item);
            else
                Reader(Control(step.Control))->actionInterface()->doAction(step.Action);
        }
        EXPECT_EQ(Registers(), mouseRegisters);
        EXPECT_EQ(Displays(), mouseDisplays);
        // Acting through the reader must leave Qt's focus on the form, not on the control acted
        // on.
        EXPECT_EQ(QApplication::focusWidget(), Form.get());
    }
}

// Qt's offscreen platform has no accessibility bridge, so no change event
// leaves the process here; the end-to-end test under AT-SPI checks them.
TEST_F(ReaderWindow, DisplaysReadTheNumberTheyShowAfterEveryChange)
{
    // Reads each display afresh through its interface, from offset 0 to -1, which must mean the
    // end of the text.
    const auto readDisplays = [this] {
        QStringList read;
        for (TMemo* memo : { Form->Memo1, Form->Memo2, Form->Memo3, Form->Memo4 })
            read << Reader(memo)->textInterface()->text(0, -1);
        return read;
    };
    Reader(Control("Image30"))->actionInterface()->doAction(Press);
    EXPECT_EQ(readDisplays(), QStringList({ "0", "0", "0", "30" }));
    // Routing camera 12 changes the VideoWall display only; the pan/tilt display keeps 30 although
    // another marker was used.
    ChooseFromMenuByReader(*Control("Image12"), "VideoWall");
    EXPECT_EQ(readDisplays(), QStringList({ "0", "0", "12", "30" }));
    // The second digit completes the entry at once, so no wait is needed before reading 45.
    QTest::keyClicks(Form.get(), "45");
    EXPECT_EQ(readDisplays(), QStringList({ "0", "0", "12", "45" }));
    Reader(Control("SpeedButton0"))->actionInterface()->doAction(Press);
    EXPECT_EQ(readDisplays(), QStringList({ "0", "0", "12", "0" }));
    QAccessibleTextInterface* text = Reader(Form->Memo3)->textInterface();
    EXPECT_EQ(text->characterCount(), 2);
    // The end offset is exclusive: in "12" the range from 1 to 2 is the single character "2".
    EXPECT_EQ(text->text(1, 2), "2");
}

} // namespace
