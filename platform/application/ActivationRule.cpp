#include "ActivationRule.h"

bool WindowTakesFocus(const TActivationCase& situation)
{
    if (situation.ManagerRuns || !situation.WindowShown)
        return false;
    // A window just shown takes the focus as a manager would give it to a
    // new window; later it takes only a focus nobody holds.
    return situation.Moment == amShown || situation.Holder == fhNobody;
}
