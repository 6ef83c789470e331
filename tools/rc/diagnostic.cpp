/*
 * Puts file, position and message on one line; a line of zero or less means no position.
 */
#include "rc/diagnostic.h"

namespace rc {

std::string Diagnostic::Format() const {
    if (pos.line <= 0) return file + ": " + message;
    return file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " + message;
}

}  // namespace rc
