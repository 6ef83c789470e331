// The names of the directory read last, kept so that a listing of the same, unchanged directory
// right after it (a refill lists one directory for the directory list and again for the file
// list) does not read it a second time.
//
// A snapshot is used only while the directory's identity and its change and modification times
// are the same as when it was read. Host file times move in coarse steps, so a directory that
// changed just before it was read could change again without its times moving; such a
// directory is not kept at all.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace plat::dos {

class DirectorySnapshot {
public:
    // Whether the snapshot holds the directory that st describes, unchanged since it was read.
    bool Matches(const struct stat& st) const;
    // Starts recording the directory st describes; Record adds its entries in readdir's order.
    void Begin(const struct stat& st);
    void Record(std::string_view name, unsigned char type);
    // Ends the recording; the snapshot is kept only for a directory whose times had settled.
    void Finish();
    void Clear();

    size_t Count() const { return types_.size(); }
    std::string_view Name(size_t i) const {
        return std::string_view(names_.data() + starts_[i], starts_[i + 1] - starts_[i] - 1);
    }
    const char* CName(size_t i) const { return names_.data() + starts_[i]; }
    unsigned char Type(size_t i) const { return types_[i]; }

private:
    bool valid_ = false;
    bool recording_ = false;
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    struct timespec mtime_ = {}, ctime_ = {};
    std::vector<char> names_;        // every name with its terminator, one after the other
    std::vector<uint32_t> starts_;   // where each name starts; one more for the end
    std::vector<unsigned char> types_;
};

// The one snapshot of the listing.
DirectorySnapshot& LastDirectory();

}  // namespace plat::dos
