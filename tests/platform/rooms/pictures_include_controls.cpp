// Must not build: the pictures room sees no room above it.
#include "TControl.h"
