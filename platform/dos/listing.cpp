// The directory listing behind LB_DIR. It reads the directory once (a second listing of the same
// unchanged directory uses the names kept from the first) and describes each entry from the type
// that readdir gives, calling stat only for links, unknown types, and regular files when
// the mask depends on their read-only mark or the pattern asks for programs (see MatchEntryName).
// Each entry is listed by its host name's DOS spelling (names.h: a backslash as '/', ':', '*'
// and '?' by letters that look like them), so that the entry's text leads back to that name
// and no other.
#include "dos/dos.h"

#include <sys/stat.h>

#include <algorithm>

#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/host_dir.h"
#include "dos/snapshot.h"
#include "dos/wildcard.h"
#include "win16.h"

namespace plat::dos {
namespace {

constexpr unsigned kAttributeBits = DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_DIRECTORY | DDL_ARCHIVE;

bool ListAll(std::string_view pattern) { return pattern.empty() || pattern == "*" || pattern == "*.*"; }

// Only an exclusive listing that asks for read-only files but not for all archive (regular)
// files needs to know which regular files are read-only.
bool NeedsReadOnlyMark(unsigned mask) {
    return (mask & DDL_EXCLUSIVE) && (mask & DDL_READONLY) && !(mask & DDL_ARCHIVE);
}

// name is the entry's DOS spelling (see DosName).
void AddEntry(std::string_view name, uint8_t attributes, std::vector<std::string>* entries) {
    if (attributes & _A_SUBDIR) {
        std::string text;
        text.reserve(name.size() + 2);
        text += '[';
        text += name;
        text += ']';
        entries->push_back(std::move(text));
    } else {
        entries->emplace_back(name);
    }
}

// In a listing that shows directories as "[name]", an entry of another kind whose own name is
// bracketed ("[x]") would read exactly like the directory x: it is left out, so that every entry
// text names one thing only.
bool LooksLikeDirectoryEntry(std::string_view name) {
    return name.size() >= 2 && name.front() == '[' && name.back() == ']';
}

// Makes room for about as many entries as the directory holds, judged from its size (file
// systems give a directory a size that grows with its entries, some 20 to 40 bytes each), so
// that a large listing does not copy its entries over and over while it grows. Only listings
// that take the ordinary files reserve: a directories-only listing of a large folder is short.
void ReserveFor(int dirfd, unsigned mask, std::vector<std::string>* entries) {
    if ((mask & DDL_EXCLUSIVE) && !(mask & DDL_ARCHIVE)) return;
    constexpr off_t kBytesPerEntry = 32;
    constexpr off_t kMostReserved = off_t{1} << 22;
    struct stat st;
    if (fstat(dirfd, &st) != 0 || st.st_size <= 0) return;
    off_t expected = std::min(st.st_size / kBytesPerEntry, kMostReserved);
    entries->reserve(entries->size() + static_cast<size_t>(expected));
}

// What a listing keeps of each entry it meets: the filters that depend only on the name, then
// the mask on the entry's attributes.
struct EntryFilter {
    int dirfd;
    std::string_view pattern;
    unsigned mask;
    bool all, details, hidden;

    void Offer(const char* name, unsigned char type, std::vector<std::string>* entries) const {
        if (name[0] == '.') {
            if (!hidden || name[1] == '\0' || (name[1] == '.' && name[2] == '\0')) return;
        }
        std::string_view view(name);
        // Most names are written in DOS text as they are; the others get their DOS spelling.
        std::string spelt;
        if (!SpeltAsIs(view)) {
            spelt = DosName(view);
            view = spelt;
        }
        NameMatch match = all ? NameMatch::Yes : MatchEntryName(pattern, view);
        if (match == NameMatch::No) return;
        EntryInfo info;
        bool ifProgram = match == NameMatch::IfProgram;
        if (!DescribeEntry(dirfd, name, type, details || ifProgram, &info)) return;
        if (ifProgram && !info.program) return;
        if (!MaskAdmits(mask, info.attributes)) return;
        if ((mask & DDL_DIRECTORY) && !(info.attributes & _A_SUBDIR) && LooksLikeDirectoryEntry(view))
            return;
        AddEntry(view, info.attributes, entries);
    }
};

bool ListDirectory(const Location& where, std::string_view pattern, unsigned mask,
                   std::vector<std::string>* entries) {
    // [..] is there in every directory but a root, also in one that cannot be read or has gone
    // since it was entered: it is the way out.
    if (!where.components.empty() && MaskAdmits(mask, _A_SUBDIR) &&
        (ListAll(pattern) || MatchesWildcard(pattern, "..")))
        entries->emplace_back("[..]");
    Fd location = OpenLocation(where);
    struct stat st;
    if (!location || fstat(location.get(), &st) != 0) return false;
    ReserveFor(location.get(), mask, entries);
    EntryFilter filter{location.get(), pattern, mask, ListAll(pattern), NeedsReadOnlyMark(mask),
                       (mask & DDL_HIDDEN) != 0};
    DirectorySnapshot& last = LastDirectory();
    if (last.Matches(st)) {
        for (size_t i = 0; i < last.Count(); ++i) filter.Offer(last.CName(i), last.Type(i), entries);
        return true;
    }
    DirStream dir(location);
    if (!dir) return false;
    last.Begin(st);
    while (const dirent* e = dir.Next()) {
        last.Record(e->d_name, e->d_type);
        filter.Offer(e->d_name, e->d_type, entries);
    }
    last.Finish();
    return true;
}

void AddDrives(std::vector<std::string>* entries) {
    for (const Drive& d : Table().drives) {
        char text[] = {'[', '-', static_cast<char>(d.letter - 'A' + 'a'), '-', ']', '\0'};
        entries->emplace_back(text);
    }
}

}  // namespace

bool ListForListBox(const char* pattern, unsigned mask, std::vector<std::string>* entries) {
    if (!pattern || !entries) return false;
    bool ok = true;
    // An exclusive mask without attribute bits (drives only) admits no directory entry at all.
    if (!(mask & DDL_EXCLUSIVE) || (mask & kAttributeBits)) {
        std::string_view directory, last;
        SplitLast(pattern, &directory, &last);
        Location where;
        ok = ResolvePath(Table(), directory, &where) && ListDirectory(where, last, mask, entries);
    }
    if (mask & DDL_DRIVES) AddDrives(entries);
    return ok;
}

}  // namespace plat::dos
