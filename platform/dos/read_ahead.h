// A directory read ahead of the one who looks at its entries. Reading a large directory is
// mostly the host's work, in the kernel; a listing's own work on each entry (its DOS spelling,
// the snapshot, the filters) would otherwise wait for it and it for that. In a directory of some
// thousands of entries and more, a thread of its own reads the next batches of entries while
// the caller goes through the ones already read; a smaller directory is read by the caller
// alone, as a thread would cost more than it saves.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "dos/host_dir.h"

namespace plat::dos {

class DirectoryReadAhead {
public:
    explicit DirectoryReadAhead(const Fd& location);
    DirectoryReadAhead(const DirectoryReadAhead&) = delete;
    DirectoryReadAhead& operator=(const DirectoryReadAhead&) = delete;
    ~DirectoryReadAhead();
    explicit operator bool() const { return fd_ >= 0; }
    // The next entry in the directory's order, or null at the end; "." and ".." are passed on
    // like any entry. An entry stays readable until the next call.
    const struct dirent64* Next();

    // The bytes of entries one batch holds: some thousands of names, so that the two threads
    // take turns a few hundred times in a directory of a million.
    static constexpr size_t kBatchBytes = size_t{128} << 10;

    // The size of the smallest directory read ahead: some thousands of entries.
    static constexpr off_t kAheadFrom = off_t{256} << 10;

private:
    static constexpr size_t kBatches = 4;

    // Reads the next entries into batch slot; false at the end (or on an error, which ends the
    // directory as readdir's does).
    bool Fill(size_t slot);
    void ReadAhead();

    int fd_ = -1;
    char* bytes_ = nullptr;  // kBatches batches of kBatchBytes
    ssize_t sizes_[kBatches] = {};
    size_t at_ = 0;           // where the caller reads in batch head_
    bool holding_ = false;    // whether the caller reads batch head_

    std::thread reader_;
    std::mutex lock_;
    std::condition_variable changed_;
    // Batches head_, head_ + 1, ... (filled_ of them, modulo kBatches) are read and not yet
    // given back by the caller; the reader fills the one after them.
    size_t head_ = 0, filled_ = 0;
    bool ended_ = false, stop_ = false;
};

}  // namespace plat::dos
