// A module that DOS does not link is out of its reach, its interface header too.
#include "user/user.h"
