// The program's compiled resources: bitmaps, icons, the cursor and the dialog templates of
// ruvex.rc, made into a table by the build.
#pragma once

#include "res/res.h"

const plat::res::ResourceTable& RuvexResources();
