/*
 * Each test gets a new window, already shown and active, with its controls placed and their
 * handlers set. The handlers append to one event list and one string of typed keys, so a test
 * reads what happened, in order, from those two. Keys are sent to the native window, which exists
 * only once the form has been shown, so nothing may be sent before the set-up is through.
 */
#pragma once

// A bare form with two buttons, a label lying over the first one's right
// half, and a menu on the first; the keyboard highlight visits the buttons.

#include "TForm.h"
#include "TLabel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "RecordingButton.h"
#include "WindowHelpers.h"

#include <memory>
#include <string>

class ControlsOnAForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<TForm>();
        Button = MakeRecordingButton(Form->ClientArea(), Events);
        Cover = new TLabel(Form->ClientArea());
        Cover->SetCaption("cover");
        Cover->SetPlace(45, 20);
        Second = new TSpeedButton(Form->ClientArea());
        Second->SetBounds(100, 20, 40, 20);
        Second->OnClick = [this] { Events << "click2"; };
        Menu = new TPopupMenu(Form.get());
        Menu->AddItem("Item1", "One")->OnClick = [this] { Events << "item"; };
        Button->SetPopupMenu(Menu);
        Form->SetKeyboardOrder({ Button, Second });
        Form->OnKeyPress = [this](char& key) { Keys.push_back(key); };
        Form->resize(200, 100);
        // Shown last, when everything is in place. A failure here makes gtest skip the test's
        // body, but TearDown still runs.
        ASSERT_TRUE(ShowActive(*Form));
    }

    void TearDown() override { CloseOpenPopup(); }

    QPoint Inside() const { return Button->mapTo(Form.get(), QPoint(5, 10)); }
    QWindow* Window() const { return Form->windowHandle(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Window(), key, modifiers); }

    std::unique_ptr<TForm> Form;
    TSpeedButton* Button = nullptr;
    TLabel* Cover = nullptr;
    TSpeedButton* Second = nullptr;
    TPopupMenu* Menu = nullptr;
    QStringList Events;
    std::string Keys;
};
