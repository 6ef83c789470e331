// The DOS directory services' module interface for the rest of the platform.
#pragma once

#include <string>

namespace plat::dos {

// Sets up the drive map and the current drive and directory: the map from spec (the text of
// RUVEX_DRIVES: "LETTER=FOLDER" items separated by ';'; empty means "C=/"), the starting
// directory from the host process's working directory (on the drive whose folder contains it
// most closely). Returns false with *error set when spec is malformed.
bool Init(const std::string& spec, std::string* error);
void Reset();

}  // namespace plat::dos
