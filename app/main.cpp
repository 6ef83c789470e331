// The executable: hands the program's entry point and resources to the platform, which opens the
// host screen, runs the program and returns its exit code.
#include "resources/resource_table.h"
#include "shell/startup.h"
#include "win16_program.h"

int main(int argc, char** argv) { return plat::RunProgram(WinMain, RuvexResources(), argc, argv); }
