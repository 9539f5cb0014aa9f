// Must not build: the readers room sees no room above it.
#include "TApplication.h"
