#pragma once

// A bare window of controls, without the form: the ground the controls are
// placed on, shown as a top-level window, with one button that records what
// its handlers and its menu's item run, and a label lying over its right half.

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

extern QStringList ShownExceptions;

class ControlsOnAWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShownExceptions.clear();
        Area = std::make_unique<TClientArea>();
        Button = MakeRecordingButton(Area.get(), Events);
        Cover = new TLabel(Area.get());
        Cover->SetCaption("cover");
        Cover->SetPlace(45, 20);
        Menu = new TPopupMenu(Area.get());
        Menu->AddItem("Item1", "One")->OnClick = [this] { Events << "item"; };
        Button->SetPopupMenu(Menu);
        Area->resize(200, 100);
        ASSERT_TRUE(ShowActive(*Area));
    }

    void TearDown() override { CloseOpenPopup(); }

    QPoint Inside() const { return Button->mapTo(Area.get(), QPoint(5, 10)); }
    QWindow* Window() const { return Area->windowHandle(); }

    std::unique_ptr<TClientArea> Area;
    TSpeedButton* Button = nullptr;
    TLabel* Cover = nullptr;
    TPopupMenu* Menu = nullptr;
    QStringList Events;
};
