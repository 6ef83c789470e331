#include "dos/read_ahead.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "kernel/kernel.h"

namespace plat::dos {

DirectoryReadAhead::DirectoryReadAhead(const Fd& location) {
    if (!location) return;
    bytes_ = static_cast<char*>(kernel::AllocateMemory(kBatches * kBatchBytes));
    fd_ = openat(location.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    if (!Fill(0)) {
        ended_ = true;
        return;
    }
    filled_ = 1;
    // A thread costs more than it saves unless the directory takes some milliseconds to read:
    // a first batch far from full is the whole directory, and a directory whose size (what the
    // host's file systems give grows with the entries) is small is read by the caller alone.
    struct stat st;
    if (size_t(sizes_[0]) < kBatchBytes / 2 || fstat(fd_, &st) != 0 || st.st_size < kAheadFrom) return;
    // The reader takes no signals: they go on to the threads that expect them.
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    try {
        reader_ = std::thread(&DirectoryReadAhead::ReadAhead, this);
    } catch (const std::system_error&) {
        // No thread: the caller reads every batch.
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

DirectoryReadAhead::~DirectoryReadAhead() {
    if (reader_.joinable()) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stop_ = true;
        }
        changed_.notify_all();
        reader_.join();
    }
    if (fd_ >= 0) close(fd_);
    kernel::FreeMemory(bytes_, kBatches * kBatchBytes);
}

bool DirectoryReadAhead::Fill(size_t slot) {
    ssize_t got;
    do {
        got = getdents64(fd_, bytes_ + slot * kBatchBytes, kBatchBytes);
    } while (got < 0 && errno == EINTR);
    sizes_[slot] = got;
    return got > 0;
}

void DirectoryReadAhead::ReadAhead() {
    for (;;) {
        size_t slot;
        {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return filled_ < kBatches || stop_; });
            if (stop_) return;
            slot = (head_ + filled_) % kBatches;
        }
        const bool more = Fill(slot);
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (more) ++filled_;
            else ended_ = true;
        }
        changed_.notify_all();
        if (!more) return;
    }
}

const struct dirent64* DirectoryReadAhead::Next() {
    for (;;) {
        if (holding_) {
            if (at_ < size_t(sizes_[head_])) {
                const char* at = bytes_ + head_ * kBatchBytes + at_;
                const auto* entry = reinterpret_cast<const struct dirent64*>(at);
                at_ += entry->d_reclen;
                return entry;
            }
            // This batch is done with: it goes back to be filled again.
            holding_ = false;
            if (reader_.joinable()) {
                {
                    std::lock_guard<std::mutex> hold(lock_);
                    head_ = (head_ + 1) % kBatches;
                    --filled_;
                }
                changed_.notify_all();
            } else {
                filled_ = 0;
            }
        }
        if (reader_.joinable()) {
            std::unique_lock<std::mutex> hold(lock_);
            changed_.wait(hold, [this] { return filled_ > 0 || ended_; });
            if (filled_ == 0) return nullptr;
        } else if (filled_ == 0) {
            if (ended_ || !Fill(head_)) {
                ended_ = true;
                return nullptr;
            }
            filled_ = 1;
        }
        holding_ = true;
        at_ = 0;
    }
}

}  // namespace plat::dos
