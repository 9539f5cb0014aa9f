#pragma once

// Lets Qt's bridge reach the live accessibility bus when the X root window
// gave it a dead one (BusRejoinRule.h, FreesQtsBusName, says when): the
// failed connection's name is freed at once, without waiting for anything,
// before Qt's answer from the session bus arrives, so that Qt itself
// connects to the live bus then and serves its tree there.

// Call once Qt's bridge has started (QAccessible::isActive() starts it) and
// before the message loop runs. Off X it looks at nothing.
void LetQtLeaveADeadRootBus();
