// A DOS file reaches its own headers, core/ and the interface of KERNEL, which DOS links.
#include "core/quoted.h"
#include "dos/drives.h"
#include "kernel/kernel.h"
#include "win16.h"
