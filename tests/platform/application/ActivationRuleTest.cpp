// When a window on an X server takes the input focus itself: only where no
// window manager runs, only while it is shown, and after it was shown only a
// focus that nobody holds.

#include "ActivationRule.h"

#include <gtest/gtest.h>

namespace {

TEST(ActivationRule, TheWindowTakesTheFocusOnlyWhereNoManagerGivesIt)
{
    // Many rows differ from another in one field, so a failure points at the field that was
    // misjudged. Holder matters only at amFocusLost: with no manager and the window shown,
    // fhSomeWindow expects true at amShown but false at amFocusLost. A window just shown may take
    // the focus from another one, but must not snatch it back later. Starting from the first row,
    // setting ManagerRuns or clearing WindowShown is enough to turn the answer to false.
    const struct {
        const char* Name;
        TActivationCase Case;
        bool Takes;
    } cases[] = {
        { "shown, no manager, nobody has the focus",
            { .Moment = amShown, .ManagerRuns = false, .WindowShown = true, .Holder = fhNobody }, true },
        { "shown, no manager, another window has it",
            { .Moment = amShown, .ManagerRuns = false, .WindowShown = true, .Holder = fhSomeWindow }, true },
        { "shown minimised, no manager",
            { .Moment = amShown, .ManagerRuns = false, .WindowShown = false, .Holder = fhNobody }, false },
        { "shown under a manager",
            { .Moment = amShown, .ManagerRuns = true, .WindowShown = true, .Holder = fhNobody }, false },
        { "focus gone to nobody, no manager",
            { .Moment = amFocusLost, .ManagerRuns = false, .WindowShown = true, .Holder = fhNobody }, true },
        { "focus gone to another window, no manager",
            { .Moment = amFocusLost, .ManagerRuns = false, .WindowShown = true, .Holder = fhSomeWindow },
            false },
        { "focus gone to nobody, the window hidden",
            { .Moment = amFocusLost, .ManagerRuns = false, .WindowShown = false, .Holder = fhNobody },
            false },
        { "focus gone to nobody under a manager",
            { .Moment = amFocusLost, .ManagerRuns = true, .WindowShown = true, .Holder = fhNobody }, false },
        { "focus gone to another window under a manager",
            { .Moment = amFocusLost, .ManagerRuns = true, .WindowShown = true, .Holder = fhSomeWindow },
            false },
    };
    for (const auto& c : cases) {
        // EXPECT_EQ does not end the loop, so one run reports each row that fails; the trace adds
        // the row's name, without which the message would show only true against false.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WindowTakesFocus(c.Case), c.Takes);
    }
}

} // namespace
