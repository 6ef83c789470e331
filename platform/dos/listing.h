// The directory listing behind LB_DIR: which entries a pattern and attribute mask admit, in the
// list box's entry formats.
#pragma once

#include <string>
#include <vector>

namespace plat::dos {

// Appends to *entries the texts that LB_DIR adds for pattern (a DOS path, absolute or relative
// to the current directory, whose last component may hold wildcards) and mask (DDL_* bits):
// files by name, directories as "[name]", [..] in every directory but a drive's root, drives as
// "[-x-]" with the lower-case letter when DDL_DRIVES is set. The order is the file system's, not
// sorted. Returns false when the directory of the pattern cannot be read (drives, when asked
// for, are still appended).
bool ListForListBox(const char* pattern, unsigned mask, std::vector<std::string>* entries);

}  // namespace plat::dos
