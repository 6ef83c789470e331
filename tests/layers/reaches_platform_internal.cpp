// A platform internal is out of the program's reach.
#include "user/state.h"
