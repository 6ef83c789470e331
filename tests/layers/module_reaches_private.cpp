// Another module's insides are out of a module's reach, whatever it links.
#include "gdi/state.h"
