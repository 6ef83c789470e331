// The DOS directory services: the drive map's set-up, the current drive and directory, and
// find-first. The host process's working directory follows the current directory, so host calls
// with relative names (starting a program, for one) agree with what the lists show. When the
// current drive's folder cannot be entered (a drive mapped to a missing or closed folder), the
// drive is still current but the host directory stays where it was.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

#include "core/quoted.h"
#include "dos/attributes.h"
#include "dos/dos.h"
#include "dos/snapshot.h"
#include "dos/drives.h"
#include "dos/host_dir.h"
#include "dos/wildcard.h"
#include "win16.h"

namespace plat::dos {
namespace {

std::string WorkingDirectory() {
    std::unique_ptr<char, decltype(&free)> cwd(getcwd(nullptr, 0), &free);
    return cwd ? cwd.get() : "/";
}

// Lets the host process's directory follow the current drive's directory, when it can.
void FollowOnHost() {
    DriveTable& table = Table();
    if (table.drives.empty()) return;
    const Drive& d = table.drives[table.current];
    EnterHost(OpenLocation(d.folder, d.directory));
}

}  // namespace

bool Init(const std::string& mapText, std::string* error) {
    std::vector<Drive> drives;
    std::string ignored;
    if (!ParseDriveMap(mapText, &drives, error ? error : &ignored)) return false;
    DriveTable& table = Table();
    table.drives = std::move(drives);
    PlaceAt(&table, WorkingDirectory());
    FollowOnHost();
    return true;
}

bool CheckDriveMap(const std::string& mapText, std::string* error, std::vector<std::string>* warnings) {
    std::vector<Drive> drives;
    if (!ParseDriveMap(mapText, &drives, error)) return false;
    for (const Drive& d : drives) {
        struct stat st;
        const char* problem = nullptr;
        if (stat(d.folder.c_str(), &st) != 0) problem = "does not exist";
        else if (!S_ISDIR(st.st_mode)) problem = "is not a folder";
        if (problem)
            warnings->push_back(std::string("the folder ") + Quoted(d.folder) + " of drive " + d.letter +
                                ": " + problem + "; the drive lists nothing");
    }
    return true;
}

void Reset() {
    ResetWatches();
    LastDirectory().Clear();
    std::string error;
    Init("", &error);
}

}  // namespace plat::dos

using plat::dos::Table;

int DosGetCurrentDirectory(LPSTR buffer, int size) {
    const plat::dos::DriveTable& table = Table();
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    if (table.drives.empty()) return 0;
    const plat::dos::Drive& d = table.drives[table.current];
    std::string text = plat::dos::DosText(d.letter, d.directory);
    if (text.size() + 1 > static_cast<size_t>(size)) return 0;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<int>(text.size());
}

BOOL DosSetCurrentDirectory(LPCSTR path) {
    if (!path || !*path) return FALSE;
    plat::dos::DriveTable& table = Table();
    plat::dos::Location where;
    bool bareDrive = false;
    if (!plat::dos::ResolvePath(table, path, &where, &bareDrive)) return FALSE;
    if (bareDrive) {
        // Selecting a drive always succeeds, even when its folder cannot be read: its listings
        // then fail, and the host directory stays where it was.
        table.current = where.drive;
        plat::dos::FollowOnHost();
        return TRUE;
    }
    if (!plat::dos::EnterHost(plat::dos::OpenLocation(where))) return FALSE;
    table.current = where.drive;
    table.drives[where.drive].directory = std::move(where.components);
    return TRUE;
}

namespace {

static_assert(DOS_MAX_NAME > plat::dos::kLongestDosName, "every DOS name fits DOSFINDDATA");

void Fill(const char* name, const plat::dos::EntryInfo& info, DOSFINDDATA* found) {
    found->attrib = info.attributes;
    found->size = info.size;
    size_t n = std::strlen(name);
    if (n > DOS_MAX_NAME - 1) n = DOS_MAX_NAME - 1;
    std::memcpy(found->name, name, n);
    found->name[n] = '\0';
}

// "." and ".." name the directory itself and its parent on the path text, never a folder above
// the drive's root, which has neither.
bool FindDotEntry(const plat::dos::Location& where, const std::string& last, UINT mask, DOSFINDDATA* found) {
    if (where.components.empty()) return false;
    plat::dos::Location target = where;
    if (last == "..") target.components.pop_back();
    if (!plat::dos::OpenLocation(target)) return false;
    plat::dos::EntryInfo info;
    info.attributes = _A_SUBDIR;
    if (!plat::dos::MaskAdmits(mask, info.attributes)) return false;
    Fill(last.c_str(), info, found);
    return true;
}

// name is the DOS spelling of a host name (names.h); the entry found is reported by it.
bool FindExact(int dirfd, const std::string& name, UINT mask, DOSFINDDATA* found) {
    plat::dos::EntryInfo info;
    std::string host;
    if (!plat::dos::HostName(name, &host)) return false;
    if (!plat::dos::DescribeEntry(dirfd, host.c_str(), DT_UNKNOWN, true, &info)) return false;
    if (!plat::dos::MaskAdmits(mask, info.attributes)) return false;
    Fill(name.c_str(), info, found);
    return true;
}

bool FindMatching(const plat::dos::Fd& location, std::string_view pattern, UINT mask, DOSFINDDATA* found) {
    plat::dos::DirStream dir(location);
    int dirfd = dir.fd();
    while (const dirent* e = dir.Next()) {
        std::string_view hostName = e->d_name;
        if (hostName == "." || hostName == "..") continue;
        const std::string name = plat::dos::DosName(hostName);
        plat::dos::NameMatch match = plat::dos::MatchEntryName(pattern, name);
        if (match == plat::dos::NameMatch::No) continue;
        plat::dos::EntryInfo info;
        if (!plat::dos::DescribeEntry(dirfd, e->d_name, e->d_type, true, &info)) continue;
        if (match == plat::dos::NameMatch::IfProgram && !info.program) continue;
        if (!plat::dos::MaskAdmits(mask, info.attributes)) continue;
        Fill(name.c_str(), info, found);
        return true;
    }
    return false;
}

}  // namespace

// A last component with '*' or '?' is a pattern; any other names one entry by its DOS spelling,
// in which a host name's own wildcard characters are written otherwise (names.h), so that a
// listed "a˟b" is the file "a*b" or nothing, never another file that "a*b" matches.
BOOL DosFindFirst(LPCSTR name, UINT attributes, DOSFINDDATA* found) {
    if (!name || !found) return FALSE;
    std::string_view directory, lastView;
    plat::dos::SplitLast(name, &directory, &lastView);
    std::string last(lastView);
    plat::dos::Location where;
    if (last.empty() || !plat::dos::ResolvePath(Table(), directory, &where)) return FALSE;
    if (last == "." || last == "..") return FindDotEntry(where, last, attributes, found);
    plat::dos::Fd dir = plat::dos::OpenLocation(where);
    if (!dir) return FALSE;
    if (plat::dos::HasWildcards(last)) return FindMatching(dir, last, attributes, found);
    return FindExact(dir.get(), last, attributes, found);
}
