// The program's compiled resources: bitmaps, icons, the cursor and the dialog templates of
// ruvex.rc, made into a table by the build.
#pragma once

#include "win16_program.h"

const plat::res::ResourceTable& RuvexResources();
