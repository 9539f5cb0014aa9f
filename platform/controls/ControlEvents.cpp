/*
 * Emits every event through one shared channel, created on first use.
 */
#include "ControlEvents.h"

TControlEvents& TControlEvents::Channel()
{
    static TControlEvents channel;
    return channel;
}

void TControlEvents::Tell(const TControlEvent& event)
{
    emit Channel().Told(event);
}
