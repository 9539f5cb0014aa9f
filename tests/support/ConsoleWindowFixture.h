#pragma once

// The operator's window as each window test starts it: a zeroed console and a
// new window, large enough to show the whole layout without scrolling, in
// front. A test fails when a handler threw along the way.

#include "Unit1.h"

#include "TMemo.h"

#include "ConsoleState.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "WindowHelpers.h"

#include <memory>

extern QStringList ShownExceptions;

class ConsoleWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ShownExceptions.clear();
        OpenWindow();
    }

    void TearDown() override
    {
        CloseOpenPopup();
        Form.reset();
        EXPECT_TRUE(ShownExceptions.isEmpty()) << ShownExceptions.join('\n').toStdString();
    }

    // Starts again from a zeroed console and a new window.
    void OpenWindow()
    {
        TheConsole = TConsoleState {};
        Form = std::make_unique<TForm1>();
        Form->resize(1100, 800); // the whole layout, without scrolling
        ASSERT_TRUE(ShowActive(*Form));
    }

    TControl* Control(const char* name) const
    {
        if (TControl* control = Form->SiteControl(name))
            return control;
        return Form->findChild<TControl*>(QLatin1String(name));
    }

    QStringList Displays() const
    {
        return { Form->Memo1->Text(), Form->Memo2->Text(), Form->Memo3->Text(), Form->Memo4->Text() };
    }

    std::unique_ptr<TForm1> Form;
};
