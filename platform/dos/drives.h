// The drive table: mapped letters, each drive's own current directory, the current drive, and
// the resolution of DOS path text against them. Pure logic apart from the module's one table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dos/names.h"

namespace plat::dos {

struct Drive {
    char letter = 'C';                    // upper case
    std::string folder;                   // absolute host folder of the drive's root
    std::vector<std::string> directory;   // the drive's current directory, as components
};

struct DriveTable {
    std::vector<Drive> drives;  // in the order of the map
    size_t current = 0;         // index into drives
    Drive* Find(char letter);
};

// A directory on a drive: what a DOS path names once '.' and '..' are resolved.
struct Location {
    size_t drive = 0;
    std::vector<std::string> components;
};

// Reads a drive map ("C=/;D=/mnt/d", letters case-insensitive, empty means "C=/"). Folders are
// made canonical when they exist. Returns false with *error set when the text is malformed.
bool ParseDriveMap(std::string_view mapText, std::vector<Drive>* drives, std::string* error);

// Places the table's current drive and directory at the host folder cwd: on the drive whose
// folder contains it most closely, else at the first drive's root. A part of cwd that a DOS path
// cannot hold (a path too long) is cut off.
void PlaceAt(DriveTable* table, std::string_view cwd);

// Resolves path against the table: "X:" alone (sets *bareDrive), "X:\..." absolute on X, "\..."
// absolute on the current drive, anything else relative to the current directory of the named
// or current drive; an empty path is the current directory. '\' separates, empty and "."
// components are dropped, ".." drops the previous component and never climbs above the root,
// every other component is the DOS spelling of a host name (names.h). Fails for an unmapped
// drive, a component that spells no host name, or a result whose text would not fit
// DOS_MAX_PATH.
bool ResolvePath(const DriveTable& table, std::string_view path, Location* out, bool* bareDrive = nullptr);

// "C:\" for a root, "C:\A\B" otherwise.
std::string DosText(char letter, const std::vector<std::string>& components);

// Splits a pattern or file name into its directory part and its last component: "C:\A\*.*"
// gives "C:\A" and "*.*"; "C:\*.*" gives "C:\" and "*.*"; "C:x" gives "C:" and "x"; "x" gives ""
// and "x".
void SplitLast(std::string_view path, std::string_view* directory, std::string_view* last);

// The module's table, set up by Init and Reset.
DriveTable& Table();

}  // namespace plat::dos
