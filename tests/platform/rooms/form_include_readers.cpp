// Must not build: the form room sees no room above it.
#include "ControlReaders.h"
