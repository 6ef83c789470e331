// A position in a resource script and the error reported there.
#pragma once

#include <string>

namespace rc {

struct SourcePos {
    int line = 1;
    int column = 1;
};

// The first problem found while compiling; the compiler stops there.
struct Diagnostic {
    std::string file;
    SourcePos pos;
    std::string message;

    // "file:line:column: message", or "file: message" when the problem has no position.
    std::string Format() const;
};

}  // namespace rc
