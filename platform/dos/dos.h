// The DOS directory services' interface for the rest of the platform: setting up and resetting
// the drive map, and the directory listing behind LB_DIR.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kernel/kernel.h"

namespace plat::dos {

// Sets up the drive map and the current drive and directory: the map from mapText (the text of
// RUVEX_DRIVES: "LETTER=FOLDER" items separated by ';'; empty means "C=/"), the starting
// directory from the host process's working directory (on the drive whose folder contains it
// most closely). Returns false with *error set when mapText is malformed.
// The host process's working directory then follows the current directory (see win16.h's
// DosSetCurrentDirectory); on failure nothing changes.
bool Init(const std::string& mapText, std::string* error);
// Checks mapText as Init reads it, before anything starts: false with *error set when it is
// malformed; otherwise true, with one line in *warnings for each drive whose folder is missing or
// is not a folder (the drive is mapped all the same and lists nothing).
bool CheckDriveMap(const std::string& mapText, std::string* error, std::vector<std::string>* warnings);
// Back to the default map (C: is the host's root), placed at the host working directory.
void Reset();

// The directory listing behind LB_DIR: appends to *entries the texts that LB_DIR adds for
// pattern (a DOS path, absolute or relative to the current directory, whose last component may
// hold wildcards) and mask (DDL_* bits): files by name, directories as "[name]", [..] in every
// directory but a drive's root, drives as "[-x-]" with the lower-case letter when DDL_DRIVES is
// set. The order is the file system's, not sorted. Names are shared with the directory snapshot
// the listing was made from rather than copied. Returns false when the directory of the pattern
// cannot be read (drives, when asked for, are still appended).
bool ListForListBox(const char* pattern, unsigned mask, kernel::TextList* entries);

// The directory watches of DosWatchDirectory (win16.h).
enum class WatchMode {
    None,      // the window watches nothing
    Reported,  // the host reports the directory's changes as they happen
    Checked,   // the directory is checked once a second
};
WatchMode WatchModeOf(uint16_t window);
// For tests: every watch added from now on fails with the host error error (ENOSPC: the limit of
// watches is reached), as if the host had refused it; 0 adds them as the host allows again.
void ForceWatchError(int error);
// For tests: no thread is completing a watch (a large directory's files' events are added on a
// thread of their own, joined at the message loop's next pass).
bool WatchesComplete();
// Ends every watch (part of Reset).
void ResetWatches();

}  // namespace plat::dos
