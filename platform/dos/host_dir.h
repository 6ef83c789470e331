// Reaching the host folders behind DOS locations. Directories are opened one component at a time
// relative to the previous one, so a DOS path is never limited by the host's PATH_MAX and every
// component is exactly one host name.
#pragma once

#include <dirent.h>
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dos/drives.h"

namespace plat::dos {

// An owned file descriptor, closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int Release();

private:
    int fd_ = -1;
};

// Opens the directory at components below folder as an O_PATH descriptor (enough to stat
// entries, open them and fchdir). Fails when any part is missing, not a directory, or may not be
// searched.
Fd OpenLocation(const std::string& folder, const std::vector<std::string>& components);
// As OpenLocation, for the drive and components of a resolved location.
Fd OpenLocation(const Location& where);

// A directory being read, from a descriptor of OpenLocation; closed when it goes.
class DirStream {
public:
    explicit DirStream(const Fd& location);
    DirStream(const DirStream&) = delete;
    DirStream& operator=(const DirStream&) = delete;
    ~DirStream();
    explicit operator bool() const { return dir_ != nullptr; }
    // The next entry, or null at the end; "." and ".." are passed on like any entry.
    const struct dirent* Next();
    int fd() const;

private:
    DIR* dir_ = nullptr;
};

// Makes the host process's working directory the one open on fd. Returns false (and leaves it)
// when the directory may not be entered.
bool EnterHost(const Fd& directory);

// What a directory entry is, as attributes and true size (0 for anything but a regular file),
// and whether it is a program of this host: a regular file with an execute bit for anyone.
struct EntryInfo {
    uint8_t attributes = 0;
    int64_t size = 0;
    bool program = false;
};

// Describes the entry name of the directory open on dirfd. type is the d_type that readdir gave
// (DT_UNKNOWN when there is none); the entry is stat'ed only when type does not tell enough: a
// link, an unknown type, or a regular file when needDetails asks for its read-only mark, size and
// execute bits (program is only told with needDetails). Returns false when the entry has gone.
bool DescribeEntry(int dirfd, const char* name, unsigned char type, bool needDetails, EntryInfo* info);

}  // namespace plat::dos
