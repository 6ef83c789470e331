// The executable: hands the program's entry point and resources to the platform, which opens the
// host screen, runs the program and returns its exit code.
#include "platform/runtime/runtime.h"
#include "resources/resource_table.h"
#include "shell/startup.h"

int main(int argc, char** argv) { return plat::RunProgram(WinMain, RuvexResources(), argc, argv); }
