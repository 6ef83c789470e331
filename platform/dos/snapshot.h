// The names of the directory read last, kept so that a listing of the same, unchanged directory
// right after it (a refill lists one directory for the directory list and again for the file
// list) does not read it a second time.
//
// A snapshot is used only while the directory's identity and its change and modification times
// are the same as when it was read. Host file times move in coarse steps, so a directory that
// changed just before it was read could change again without its times moving; such a
// directory is not kept at all.
//
// The names are kept packed in text blocks, which the listings made from them share: the names
// of a large directory exist once, however many listings show them.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string_view>

#include "kernel/kernel.h"

namespace plat::dos {

class DirectorySnapshot {
public:
    // Whether the snapshot holds the directory that st describes, unchanged since it was read.
    bool Matches(const struct stat& st) const;
    // Starts recording the directory st describes, making room for about expected entries;
    // Record adds its entries in readdir's order (with whether the name has a DOS spelling of its own) and
    // returns where the name is kept in Names(), or kernel::kNoText when nothing is being
    // recorded.
    void Begin(const struct stat& st, size_t expected);
    kernel::TextRef Record(std::string_view name, unsigned char type, bool respelt);
    // Ends the recording; the snapshot is kept only for a directory whose times had settled and
    // whose every name was recorded. The names that Record returned stay until then.
    void Finish();
    void Clear();

    size_t Count() const { return types_.size(); }
    const kernel::TextStore& Names() const { return names_; }
    // Calls visit(name, type, respelt, ref) for every entry in readdir's order, ref being
    // where Names() keeps the name (which ends in a zero byte).
    template <class Visit>
    void ForEach(Visit visit) const {
        kernel::TextRef ref = 0;
        for (size_t i = 0; i < types_.size(); ++i) {
            std::string_view name(names_.CStr(ref), lengths_[i]);
            const unsigned char type = static_cast<unsigned char>(types_[i] & ~kRespelt);
            visit(name, type, (types_[i] & kRespelt) != 0, ref);
            ref = names_.Following(ref, name.size());
        }
    }

private:
    // Marks an entry's type when its name has a DOS spelling of its own (readdir's types are below 16).
    static constexpr unsigned char kRespelt = 0x80;

    bool valid_ = false;
    bool recording_ = false;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    struct timespec mtime_ = {}, ctime_ = {};
    // The names one after another, and each entry's name length (a host name is at most 255
    // bytes) and type: two bytes an entry beside its name.
    kernel::TextStore names_;
    kernel::LargeVector<uint8_t> lengths_;
    kernel::LargeVector<unsigned char> types_;
};

// The one snapshot of the listing.
DirectorySnapshot& LastDirectory();

}  // namespace plat::dos
