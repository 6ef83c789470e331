// Program code reaches the platform through its public headers and the program's own folders.
#include "common/app_state.h"
#include "shell/startup.h"
#include "win16.h"
#include "win16_program.h"
