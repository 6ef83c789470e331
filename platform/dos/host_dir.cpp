/*
 * Walks from a drive's folder down through the components with openat, and uses the resulting
 * descriptor to read a directory, enter it or describe its entries. A failed step gives an empty
 * Fd, which DirStream turns into an empty stream and EnterHost into false. DirStream opens a
 * descriptor of its own, so the Fd it was made from may close first.
 */
#include "dos/host_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos/attributes.h"

namespace plat::dos {

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        // Release leaves other empty, so its destructor does not close the descriptor again.
        fd_ = other.Release();
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) close(fd_);
}

int Fd::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

Fd OpenLocation(const std::string& folder, const std::vector<std::string>& components) {
    constexpr int kFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    Fd fd(open(folder.c_str(), kFlags));
    for (const std::string& name : components) {
        if (!fd) break;
        // openat runs before the assignment closes the parent it starts from; a failure leaves fd
        // empty and ends the walk.
        fd = Fd(openat(fd.get(), name.c_str(), kFlags));
    }
    return fd;
}

Fd OpenLocation(const Location& where) {
    const DriveTable& table = Table();
    if (where.drive >= table.drives.size()) return Fd();
    return OpenLocation(table.drives[where.drive].folder, where.components);
}

DirStream::DirStream(const Fd& location) {
    if (!location) return;
    // An O_PATH descriptor cannot be read, so "." is opened through it for reading.
    int readable = openat(location.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable < 0) return;
    dir_ = fdopendir(readable);
    // fdopendir owns the descriptor only once it succeeds; closedir then closes it.
    if (!dir_) close(readable);
}

DirStream::~DirStream() {
    if (dir_) closedir(dir_);
}

const dirent* DirStream::Next() { return dir_ ? readdir(dir_) : nullptr; }

int DirStream::fd() const { return dir_ ? dirfd(dir_) : -1; }

bool EnterHost(const Fd& directory) { return directory && fchdir(directory.get()) == 0; }

namespace {

mode_t ModeOfType(unsigned char type) {
    switch (type) {
    case DT_REG: return S_IFREG | 0644;
    case DT_DIR: return S_IFDIR | 0755;
    case DT_FIFO: return S_IFIFO;
    case DT_SOCK: return S_IFSOCK;
    case DT_CHR: return S_IFCHR;
    case DT_BLK: return S_IFBLK;
    default: return 0;  // a link or unknown: only stat can tell
    }
}

}  // namespace

bool DescribeEntry(int dirfd, const char* name, unsigned char type, bool needDetails, EntryInfo* info) {
    mode_t mode = ModeOfType(type);
    info->size = 0;
    // DT_REG without needDetails keeps the assumed 0644 and size 0; DT_LNK maps to 0 and is
    // stat'ed either way.
    if (mode == 0 || (needDetails && S_ISREG(mode))) {
        struct stat st;
        // stat follows a link to what it names; a dangling link is described by the link itself.
        if (fstatat(dirfd, name, &st, 0) != 0 && fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        mode = st.st_mode;
        if (S_ISREG(mode)) info->size = st.st_size;
    }
    info->program = needDetails && S_ISREG(mode) && (mode & (S_IXUSR | S_IXGRP | S_IXOTH));
    info->attributes = AttributesOf(name, mode);
    return true;
}

}  // namespace plat::dos
