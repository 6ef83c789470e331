// The "STATIC" class.
#pragma once

#include "win16.h"

namespace plat::controls {

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void ForgetStatics();

}  // namespace plat::controls
