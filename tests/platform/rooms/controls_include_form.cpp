// Must not build: the controls room sees no room above it.
#include "TForm.h"
