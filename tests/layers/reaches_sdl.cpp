// The host libraries are the platform's alone.
#include <SDL.h>
