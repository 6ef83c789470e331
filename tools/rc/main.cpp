// ruvex_rc SCRIPT.rc OUTPUT.cpp [DEPFILE]: compiles a resource script into the C++ source of its
// resource table. The output (and the make rule in DEPFILE) is written only when it changed. Any
// problem is printed as "file:line:column: message" and the exit status is 1.
#include <cstdio>
#include <string>

#include "rc/compiler.h"

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: ruvex_rc SCRIPT.rc OUTPUT.cpp [DEPFILE]\n");
        return 1;
    }
    rc::Compilation compilation;
    rc::Diagnostic diagnostic;
    if (!rc::CompileScript(argv[1], &compilation, &diagnostic)) {
        std::fprintf(stderr, "%s\n", diagnostic.Format().c_str());
        return 1;
    }
    std::string error;
    if (!rc::WriteIfChanged(argv[2], compilation.source, &error) ||
        (argc == 4 && !rc::WriteIfChanged(argv[3], rc::DepfileText(argv[2], compilation.dependencies), &error))) {
        std::fprintf(stderr, "ruvex_rc: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
