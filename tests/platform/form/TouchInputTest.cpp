// Touch on a bare form: the window's table of touch cases (TouchCases.h),
// with the first button as the control the finger works.

#include "TouchInput.h"

#include <QPointingDevice>

#include "ControlsOnAForm.h"
#include "TouchCases.h"

namespace {

class TouchOnAForm : public ControlsOnAForm, public ::testing::WithParamInterface<TTouchCase> {
protected:
    void SetUp() override
    {
        ControlsOnAForm::SetUp();
        ASSERT_NE(Form->TouchInput(), nullptr);
        Screen = MakeTouchScreen();
        Button->OnClick = nullptr;
        Button->OnMouseUp = nullptr;
        Menu->Items().front()->OnClick = nullptr;
        RecordHandlers(*Button, Events);
    }

    TTouchSubject Subject()
    {
        return { Form.get(), Button, QPoint(150, 70), Screen.get(), &Events, [this] {
                    auto* far = new TLabel(Form->ClientArea());
                    far->SetCaption("far");
                    far->SetPlace(600, 400);
                    far->show();
                    Form->UpdateScrollRange();
                    // Down and to the right, so that it stays in sight once scrolled.
                    Button->move(100, 60);
                } };
    }

    std::unique_ptr<QPointingDevice> Screen;
};

TEST_P(TouchOnAForm, Case)
{
    GetParam().Run(Subject());
}

INSTANTIATE_TEST_SUITE_P(Touch, TouchOnAForm, ::testing::ValuesIn(TouchCases()),
    [](const ::testing::TestParamInfo<TTouchCase>& touch) { return std::string(touch.param.Name); });

} // namespace
