// When a window on an X server takes the input focus itself: only where no
// window manager runs, only while it is shown, and after it was shown only a
// focus that nobody holds.

#include "ActivationRule.h"

#include <gtest/gtest.h>

namespace {

TEST(ActivationRule, TheWindowTakesTheFocusOnlyWhereNoManagerGivesIt)
{
    const struct {
        const char* Name;
        TActivationCase Case;
        bool Takes;
    } cases[] = {
        { "shown, no manager, nobody has the focus", { amShown, false, true, fhNobody }, true },
        { "shown, no manager, another window has it", { amShown, false, true, fhSomeWindow }, true },
        { "shown minimised, no manager", { amShown, false, false, fhNobody }, false },
        { "shown under a manager", { amShown, true, true, fhNobody }, false },
        { "focus gone to nobody, no manager", { amFocusLost, false, true, fhNobody }, true },
        { "focus gone to another window, no manager", { amFocusLost, false, true, fhSomeWindow }, false },
        { "focus gone to nobody, the window hidden", { amFocusLost, false, false, fhNobody }, false },
        { "focus gone to nobody under a manager", { amFocusLost, true, true, fhNobody }, false },
        { "focus gone to another window under a manager", { amFocusLost, true, true, fhSomeWindow }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WindowTakesFocus(c.Case), c.Takes);
    }
}

} // namespace
