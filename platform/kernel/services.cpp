// KERNEL's clock and module services. Each process runs one instance of one module, so procedure
// instances need no thunk and the module handle is not needed by anything yet.
#include "core/clock.h"
#include "win16.h"

DWORD GetTickCount() { return plat::clock::Now(); }
DWORD GetCurrentTime() { return plat::clock::Now(); }

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(FARPROC) {}

HINSTANCE GetModuleHandle(LPCSTR) { return 0; }
