// The DOS directory services' module interface for the rest of the platform.
#pragma once

#include <string>

namespace plat::dos {

// Sets up the drive map and the current drive and directory: the map from mapText (the text of
// RUVEX_DRIVES: "LETTER=FOLDER" items separated by ';'; empty means "C=/"), the starting
// directory from the host process's working directory (on the drive whose folder contains it
// most closely). Returns false with *error set when mapText is malformed.
// The host process's working directory then follows the current directory (see win16.h's
// DosSetCurrentDirectory); on failure nothing changes.
bool Init(const std::string& mapText, std::string* error);
// Back to the default map (C: is the host's root), placed at the host working directory.
void Reset();

}  // namespace plat::dos
