#pragma once

// What screen readers are told when something changes that they would not
// otherwise notice: the keyboard highlight moving, and a display's text
// changing while the reader's focus is elsewhere.

#include <QString>

class TControl;

// Announces a change of the text a control shows: as a text change, and as
// a notification named by the control's name and its new text
// ("VideoWall 12"). Readers speak a text change only on the focused control,
// and the displays never take the focus; a notification they speak as it
// shows, wherever their focus is.
void AnnounceTextChange(TControl& control, const QString& oldText, const QString& newText);

// Announces that the keyboard highlight moved to the control.
void AnnounceFocus(TControl& control);
