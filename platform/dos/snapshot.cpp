#include "dos/snapshot.h"

#include <time.h>

namespace plat::dos {

namespace {

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Host file times advance in steps of a clock tick (a few milliseconds). A directory whose last
// change is older than this margin gets a later time on its next change, which Matches sees.
constexpr int64_t kSettledNs = 100'000'000;

bool Settled(const struct timespec& changed) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    int64_t age = (int64_t(now.tv_sec) - changed.tv_sec) * 1'000'000'000 + (now.tv_nsec - changed.tv_nsec);
    return age > kSettledNs;
}

}  // namespace

bool DirectorySnapshot::Matches(const struct stat& st) const {
    return valid_ && st.st_dev == dev_ && st.st_ino == ino_ && SameTime(st.st_mtim, mtime_) &&
           SameTime(st.st_ctim, ctime_);
}

void DirectorySnapshot::Begin(const struct stat& st, size_t expected) {
    Clear();
    recording_ = true;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    mtime_ = st.st_mtim;
    ctime_ = st.st_ctim;
    lengths_.reserve(expected);
    types_.reserve(expected);
}

kernel::TextRef DirectorySnapshot::Record(std::string_view name, unsigned char type, bool respelt) {
    if (!recording_) return kernel::kNoText;
    // A directory whose names fill more than the store can name is simply not kept. The names
    // recorded so far stay until Finish, as the listing may still be using them.
    kernel::TextRef ref = name.size() <= UINT8_MAX ? names_.Add(name) : kernel::kNoText;
    if (ref == kernel::kNoText) {
        recording_ = false;
        return ref;
    }
    lengths_.push_back(uint8_t(name.size()));
    types_.push_back(static_cast<unsigned char>(respelt ? type | kRespelt : type));
    return ref;
}

void DirectorySnapshot::Finish() {
    valid_ = recording_ && Settled(mtime_) && Settled(ctime_);
    recording_ = false;
    if (!valid_) Clear();
}

void DirectorySnapshot::Clear() {
    valid_ = recording_ = false;
    names_.Clear();
    lengths_.clear();
    types_.clear();
    lengths_.shrink_to_fit();
    types_.shrink_to_fit();
}

DirectorySnapshot& LastDirectory() {
    static DirectorySnapshot snapshot;
    return snapshot;
}

}  // namespace plat::dos
