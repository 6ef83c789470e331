// The host libraries are the platform's alone.
#include <ft2build.h>
