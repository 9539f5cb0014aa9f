#pragma once

// A bare window of controls, shown and active: a button at 20,20 that
// records what its handlers run (RecordingButton.h) and carries a menu of
// one item, which records "item", and a label lying over the button's right
// half. The window is a bare ground of controls (TClientArea, for the tests
// of the controls alone) or a form (TForm), whose client area is the ground;
// a test adds controls of its own in AddControls, before the window shows.

#include "TClientArea.h"
#include "TLabel.h"
#include "TPopupMenu.h"
#include "TSpeedButton.h"

#include <QApplication>
#include <QStringList>
#include <QWindow>

#include <gtest/gtest.h>

#include "RecordingButton.h"
#include "WindowHelpers.h"

#include <memory>
#include <type_traits>

extern QStringList ShownExceptions;

template <class TWindow> class ControlsOnAWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShownExceptions.clear();
        Window = std::make_unique<TWindow>();
        Button = MakeRecordingButton(Ground(), Events);
        Cover = new TLabel(Ground());
        Cover->SetCaption("cover");
        Cover->SetPlace(45, 20);
        Menu = new TPopupMenu(Window.get());
        Menu->AddItem("Item1", "One")->OnClick = [this] { Events << "item"; };
        Button->SetPopupMenu(Menu);
        AddControls();
        Window->resize(200, 100);
        ASSERT_TRUE(ShowActive(*Window));
    }

    void TearDown() override { CloseOpenPopup(); }

    virtual void AddControls() { }

    // The parent of the controls.
    QWidget* Ground() const
    {
        if constexpr (std::is_same_v<TWindow, TClientArea>)
            return Window.get();
        else
            return Window->ClientArea();
    }
    QWindow* Handle() const { return Window->windowHandle(); }
    // A point of the button's left half, which the label leaves free, in
    // window coordinates.
    QPoint Inside() const { return Button->mapTo(Window.get(), QPoint(5, 10)); }

    std::unique_ptr<TWindow> Window;
    TSpeedButton* Button = nullptr;
    TLabel* Cover = nullptr;
    TPopupMenu* Menu = nullptr;
    QStringList Events;
};
