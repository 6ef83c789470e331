// The directory listing behind LB_DIR. It reads the directory once (a second listing of the same
// unchanged directory uses the names kept from the first) and describes each entry from the type
// that readdir gives, calling stat only for links, unknown types, and regular files when
// the mask depends on their read-only mark or the pattern asks for programs (see MatchEntryName).
// A listing with many entries to stat has them stat'ed by helper threads, in the order of the
// directory all the same (ordered_describer.h).
// A large directory is read ahead on a thread of its own (read_ahead.h) while its entries are
// looked at.
// Each entry is listed by its host name's DOS spelling (names.h: a backslash as '/', ':', '*'
// and '?' by letters that look like them), so that the entry's text leads back to that name
// and no other.
#include "dos/dos.h"

#include <sys/stat.h>

#include <algorithm>

#include "dos/attributes.h"
#include "dos/drives.h"
#include "dos/host_dir.h"
#include "dos/names.h"
#include "dos/ordered_describer.h"
#include "dos/read_ahead.h"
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

// name is the entry's DOS spelling (see DosName). A name kept as it is in the snapshot (owner
// holds it at ref) is shared with the snapshot, not copied.
void AddEntry(std::string_view name, uint8_t attributes, const kernel::TextStore* owner, kernel::TextRef ref,
              kernel::TextList* entries) {
    if (attributes & _A_SUBDIR) {
        std::string text;
        text.reserve(name.size() + 2);
        text += '[';
        text += name;
        text += ']';
        entries->Add(text);
    } else if (owner) {
        entries->Share(*owner, ref);
    } else {
        entries->Add(name);
    }
}

// In a listing that shows directories as "[name]", an entry of another kind whose own name is
// bracketed ("[x]") would read exactly like the directory x: it is left out, so that every entry
// text names one thing only.
bool LooksLikeDirectoryEntry(std::string_view name) {
    return name.size() >= 2 && name.front() == '[' && name.back() == ']';
}

// About as many entries as the directory holds, judged from its size: file systems give a
// directory a size that grows with its entries, some 20 to 40 bytes each. Reserving for them
// spares a large listing copying its entries over and over while it grows; mapped memory that
// is reserved but never written costs nothing, so the guess errs on the high side.
size_t ExpectedEntries(const struct stat& directory) {
    constexpr off_t kBytesPerEntry = 16;
    constexpr off_t kMostExpected = off_t{1} << 24;
    if (directory.st_size <= 0) return 0;
    return static_cast<size_t>(std::min(directory.st_size / kBytesPerEntry, kMostExpected));
}

// Only listings that take the ordinary files reserve: a directories-only listing of a large
// folder is short.
void ReserveFor(size_t expected, unsigned mask, kernel::TextList* entries) {
    if ((mask & DDL_EXCLUSIVE) && !(mask & DDL_ARCHIVE)) return;
    entries->items.reserve(entries->items.size() + expected);
}

// One directory entry as a listing meets it: its host name (which ends in a zero byte), its
// readdir type, whether its DOS spelling differs from it (SpeltAsIs), where the snapshot
// keeps the name (owner null: nowhere), and whether the name stays where it is for the whole
// listing.
struct Entry {
    std::string_view name;
    unsigned char type;
    bool respelt;
    const kernel::TextStore* owner;
    kernel::TextRef ref;
    bool lasting;
};

// What a listing keeps of an entry that its name let through, while the entry is described.
struct Taken {
    std::string spelt;  // the DOS spelling, when it differs from the host name
    bool respelt = false;
    bool ifProgram = false;  // taken only if it is a program
    const kernel::TextStore* owner = nullptr;
    kernel::TextRef ref = kernel::kNoText;
};

// What a listing keeps of each entry it meets: the filters that depend only on the name, then
// the mask on the entry's attributes.
struct EntryFilter {
    std::string_view pattern;
    unsigned mask;
    bool all, details, hidden;

    // The filters of the name. Returns false when the entry is not taken whatever it is.
    bool Take(const Entry& e, Taken* taken) const {
        if (e.name.empty()) return false;
        if (e.name[0] == '.') {
            if (!hidden || e.name == "." || e.name == "..") return false;
        }
        // Most names are written in DOS text as they are; the others get their DOS spelling.
        std::string_view view = e.name;
        if (e.respelt) {
            taken->spelt = DosName(view);
            taken->respelt = true;
            view = taken->spelt;
        } else {
            taken->owner = e.owner;
            taken->ref = e.ref;
        }
        NameMatch match = all ? NameMatch::Yes : MatchEntryName(pattern, view);
        if (match == NameMatch::No) return false;
        taken->ifProgram = match == NameMatch::IfProgram;
        return true;
    }

    // The filters of what the entry is; name is its host name.
    void Admit(std::string_view name, const Taken& taken, const EntryInfo& info, kernel::TextList* entries) const {
        if (taken.ifProgram && !info.program) return;
        if (!MaskAdmits(mask, info.attributes)) return;
        std::string_view view = taken.respelt ? std::string_view(taken.spelt) : name;
        if ((mask & DDL_DIRECTORY) && !(info.attributes & _A_SUBDIR) && LooksLikeDirectoryEntry(view)) return;
        AddEntry(view, info.attributes, taken.owner, taken.ref, entries);
    }
};

// Passes the entries of a listing through its filter, in the order they come, describing them
// on helper threads once there are many to stat.
class EntrySieve {
public:
    EntrySieve(int dirfd, const EntryFilter& filter, kernel::TextList* entries)
        : describer_(dirfd, ListingPlan(), Deliver{&filter, entries}), filter_(filter) {}

    void Offer(const Entry& e) {
        Taken taken;
        if (!filter_.Take(e, &taken)) return;
        const bool stat = filter_.details || taken.ifProgram;
        EntryInfo known;
        const bool isKnown = !stat && (e.type == DT_REG || e.type == DT_DIR);
        // What DescribeEntry makes of these types without a stat, without measuring the name again.
        if (isKnown) known.attributes = AttributesOf(e.name, e.type == DT_DIR ? S_IFDIR | 0755 : S_IFREG | 0644);
        describer_.Add(e.name, e.lasting, e.type, stat, isKnown ? &known : nullptr, std::move(taken));
    }
    // Lists every entry offered that its filter admits.
    void End() { describer_.End(); }

private:
    struct Deliver {
        const EntryFilter* filter;
        kernel::TextList* entries;
        void operator()(const Taken& taken, std::string_view name, const EntryInfo* info) const {
            // An entry that has gone since it was read is left out.
            if (info) filter->Admit(name, taken, *info, entries);
        }
    };

    OrderedDescriber<Taken, Deliver> describer_;
    const EntryFilter& filter_;
};

bool ListDirectory(const Location& where, std::string_view pattern, unsigned mask,
                   kernel::TextList* entries) {
    // [..] is there in every directory but a root, also in one that cannot be read or has gone
    // since it was entered: it is the way out.
    if (!where.components.empty() && MaskAdmits(mask, _A_SUBDIR) &&
        (ListAll(pattern) || MatchesWildcard(pattern, "..")))
        entries->Add("[..]");
    Fd location = OpenLocation(where);
    struct stat st;
    if (!location || fstat(location.get(), &st) != 0) return false;
    const size_t expected = ExpectedEntries(st);
    ReserveFor(expected, mask, entries);
    const EntryFilter filter{pattern, mask, ListAll(pattern), NeedsReadOnlyMark(mask), (mask & DDL_HIDDEN) != 0};
    EntrySieve sieve(location.get(), filter, entries);
    DirectorySnapshot& last = LastDirectory();
    if (last.Matches(st)) {
        last.ForEach([&](std::string_view name, unsigned char type, bool respelt, kernel::TextRef ref) {
            sieve.Offer(Entry{name, type, respelt, &last.Names(), ref, true});
        });
        sieve.End();
        return true;
    }
    DirectoryReadAhead dir(location);
    if (!dir) return false;
    last.Begin(st, expected);
    while (const dirent64* e = dir.Next()) {
        std::string_view name(e->d_name);
        const bool respelt = !SpeltAsIs(name);
        kernel::TextRef ref = last.Record(name, e->d_type, respelt);
        if (ref == kernel::kNoText) {
            sieve.Offer(Entry{name, e->d_type, respelt, nullptr, ref, false});
        } else {
            // The snapshot's copy of the name stays until the snapshot is finished.
            sieve.Offer(Entry{std::string_view(last.Names().CStr(ref), name.size()), e->d_type, respelt,
                              &last.Names(), ref, true});
        }
    }
    sieve.End();
    last.Finish();
    return true;
}

void AddDrives(kernel::TextList* entries) {
    for (const Drive& d : Table().drives) {
        char text[] = {'[', '-', static_cast<char>(d.letter - 'A' + 'a'), '-', ']', '\0'};
        entries->Add(text);
    }
}

}  // namespace

bool ListForListBox(const char* pattern, unsigned mask, kernel::TextList* entries) {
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
