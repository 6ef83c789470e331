// A platform internal is out of reach by its path from the source root as well.
#include "platform/user/state.h"
