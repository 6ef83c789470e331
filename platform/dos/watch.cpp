// Following a directory on disk for a window (DosWatchDirectory). Where the file system reports
// changes, one inotify watch per watched directory tells of them the moment they happen; where
// it does not (network and FUSE file systems, told by statfs's type) or no watch can be added
// (the limit of watches reached, any other error), the directory is checked once a second, a
// single stat of its change times, link count and size, and only while the window is not
// minimised. Either way the window is told through its wake source (core/wake.h), at most four
// times a second while changes keep coming, and the last change of a burst within a quarter
// of a second of it.
//
// Marking a directory for the events of the files in it (written, closed, their attributes
// changed) makes the kernel walk every entry of it that it holds in memory: some tens of
// milliseconds in a folder of a million entries lately read. A large directory's watch is
// therefore added in two steps: its entries' events (made, removed, renamed) at once, which costs
// no walk, and the files' events on a short-lived thread that runs beside the listing that
// follows. The thread is joined before the watches change again, and when the window's source is
// next served, which is the first pass of the message loop after the listing (the walk is
// usually over by then; else the loop waits for its end), so an idle program has no thread of
// this module's. While the walk runs, a file in the directory written or whose attributes
// change may go untold; made, removed and renamed entries are told throughout.
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/wake.h"
#include "dos/dos.h"
#include "dos/drives.h"
#include "dos/read_ahead.h"
#include "win16.h"

namespace plat::dos {
namespace {

// A window is told at most this often; a change within it is told when it has passed.
constexpr uint32_t kTellSpacingMs = 250;
// How often a directory whose changes are not reported is checked.
constexpr uint32_t kCheckMs = 1000;
// A directory time younger than this may still move within the same tick of a coarse clock (a
// network file system's whole seconds): the next check tells the window once more.
constexpr int64_t kUnsettledNs = 2'000'000'000;

// The directory's own events and its entries': adding them walks nothing.
constexpr uint32_t kEntriesMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;
// The events of the files in it: adding them walks the directory's entries held in memory.
constexpr uint32_t kFilesMask = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE;
constexpr uint32_t kWatchMask = kEntriesMask | kFilesMask;

// A directory at least this large (its size on disk, as the listing's read ahead decides) gets
// its files' events on a thread of their own.
constexpr off_t kLargeDirectory = DirectoryReadAhead::kAheadFrom;

// File systems whose changes made elsewhere (on the server, under the FUSE program) inotify does
// not see, by statfs's f_type.
bool ChangesUnreported(long type) {
    switch (static_cast<unsigned long>(type)) {
        case 0x6969:      // NFS
        case 0x517B:      // SMB
        case 0xFF534D42:  // CIFS
        case 0xFE534D42:  // SMB2
        case 0x65735546:  // FUSE (sshfs, bindfs, virtiofs ...)
        case 0x01021997:  // 9p
        case 0x5346414F:  // AFS
        case 0x6B414653:  // kAFS
        case 0x00C36400:  // Ceph
        case 0x73757245:  // Coda
        case 0x564C:      // NCP
        case 0x0BD00BD0:  // Lustre
            return true;
        default: return false;
    }
}

struct Seen {
    bool exists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime = {}, ctime = {};
    nlink_t links = 0;
    off_t size = 0;
    bool operator==(const Seen& o) const {
        return exists == o.exists && dev == o.dev && ino == o.ino && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
               ctime.tv_nsec == o.ctime.tv_nsec && links == o.links && size == o.size;
    }
};

struct Watch {
    uint16_t window = 0;
    wake::Id source = 0;
    std::string hostPath;
    int wd = -1;           // the inotify watch; -1 while the directory is checked instead
    bool checked = false;  // checked once a second
    Seen seen;
    bool unsettled = false;
    uint32_t nextCheck = 0;
    bool everTold = false;
    uint32_t toldAt = 0;
    bool pending = false;  // a change waits for kTellSpacingMs to pass
    bool seenNow = false;  // events of the batch being read are about it
};

// The thread that adds a large directory's files' events to its watch.
struct FilesStep {
    std::thread thread;
    int wd = -1;            // the watch it completes
    std::string hostPath;   // read by the thread
    int added = -1;         // written by the thread: the watch the path named when it was added
};

struct WatchState {
    int inotify = -1;
    std::vector<Watch> watches;
    bool limitWarned = false;
    int forcedError = 0;
    FilesStep files;
    ~WatchState() {
        if (files.thread.joinable()) files.thread.join();
    }
};

WatchState& Watches() {
    static WatchState state;
    return state;
}

Watch* FindWindow(uint16_t window) {
    for (Watch& w : Watches().watches)
        if (w.window == window) return &w;
    return nullptr;
}

Watch* FindWd(int wd) {
    for (Watch& w : Watches().watches)
        if (w.wd == wd) return &w;
    return nullptr;
}

// After the files' events were added: should the path have named another directory by then,
// the watch made there is removed unless a window watches that directory too (the watch that
// was to be completed was told of the move).
void EndFilesStep() {
    WatchState& state = Watches();
    FilesStep& step = state.files;
    if (step.added >= 0 && step.added != step.wd && !FindWd(step.added)) inotify_rm_watch(state.inotify, step.added);
    step.wd = step.added = -1;
    step.hostPath.clear();
}

// Waits for the thread completing a watch, if one runs.
void JoinFilesStep() {
    FilesStep& step = Watches().files;
    if (!step.thread.joinable()) return;
    step.thread.join();
    EndFilesStep();
}

Seen Look(const std::string& path) {
    Seen s;
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return s;
    s.exists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.mtime = st.st_mtim;
    s.ctime = st.st_ctim;
    s.links = st.st_nlink;
    s.size = st.st_size;
    return s;
}

bool Young(const Seen& s) {
    if (!s.exists) return false;
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    auto age = [&](const struct timespec& t) {
        return (int64_t(now.tv_sec) - t.tv_sec) * 1'000'000'000 + (now.tv_nsec - t.tv_nsec);
    };
    return age(s.ctime) < kUnsettledNs || age(s.mtime) < kUnsettledNs;
}

void UpdateDue(const Watch& w) {
    const WatchState& state = Watches();
    if (state.files.thread.joinable() && w.wd >= 0 && w.wd == state.files.wd) {
        // Served at the loop's next pass, which joins the thread.
        wake::SetDue(w.source, clock::Now(), false);
    } else if (w.pending) {
        uint32_t due = w.toldAt + kTellSpacingMs;
        if (w.checked && int32_t(w.nextCheck - due) < 0) due = w.nextCheck;
        wake::SetDue(w.source, due, false);
    } else if (w.checked) {
        wake::SetDue(w.source, w.nextCheck, true);
    } else {
        wake::SetDue(w.source, std::nullopt);
    }
}

void Tell(Watch& w, uint32_t now) {
    wake::Tell(w.source);
    w.everTold = true;
    w.toldAt = now;
    w.pending = false;
}

void Changed(Watch& w, uint32_t now) {
    if (!w.everTold || uint32_t(now - w.toldAt) >= kTellSpacingMs)
        Tell(w, now);
    else
        w.pending = true;
}

void SwitchToChecks(Watch& w, uint32_t now) {
    w.wd = -1;
    w.checked = true;
    w.seen = Look(w.hostPath);
    w.unsettled = Young(w.seen);
    w.nextCheck = now + kCheckMs;
    wake::SetFd(w.source, -1);
}

// Reads every event queued on the inotify descriptor and marks the watches they are about. The
// events read together count as one change: a file saved (made, written, closed) is told once,
// and the refill that follows sees all of it.
void DrainEvents(uint32_t now) {
    JoinFilesStep();
    WatchState& state = Watches();
    if (state.inotify < 0) return;
    for (Watch& w : state.watches) w.seenNow = false;
    alignas(struct inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = read(state.inotify, buffer, sizeof buffer);
        if (n <= 0) break;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += ssize_t(sizeof(struct inotify_event) + e->len);
            if (e->mask & IN_Q_OVERFLOW) {
                // Events were lost: every directory may have changed.
                for (Watch& w : state.watches)
                    if (w.wd >= 0) w.seenNow = true;
                continue;
            }
            // Windows that watch the same directory share its inotify watch.
            for (Watch& w : state.watches) {
                if (w.wd != e->wd) continue;
                w.seenNow = true;
                // The directory itself went (removed, or the file system unmounted): nothing
                // more will be reported of it, and the checks tell when its path is a
                // directory again.
                if (e->mask & IN_IGNORED) SwitchToChecks(w, now);
            }
        }
    }
    for (Watch& w : state.watches)
        if (w.seenNow) Changed(w, now);
}

void Serve(uint16_t window, uint32_t now) {
    DrainEvents(now);
    Watch* w = FindWindow(window);
    if (!w) return;
    if (w->pending && uint32_t(now - w->toldAt) >= kTellSpacingMs) Tell(*w, now);
    if (w->checked && int32_t(now - w->nextCheck) >= 0) {
        const Seen seen = Look(w->hostPath);
        if (!(seen == w->seen) || w->unsettled) Changed(*w, now);
        w->seen = seen;
        w->unsettled = Young(seen);
        w->nextCheck = now + kCheckMs;
    }
    UpdateDue(*w);
}

void WarnOfLimit(int error) {
    WatchState& state = Watches();
    if (state.limitWarned) return;
    state.limitWarned = true;
    const char* limit = error == ENOSPC ? "directory watches (fs.inotify.max_user_watches)"
                                        : "inotify instances (fs.inotify.max_user_instances)";
    std::fprintf(stderr,
                 "ruvex: warning: the system's limit of %s is reached: folders are checked for changes "
                 "once a second instead\n",
                 limit);
}

// Adds the inotify watch of w; false when the directory is to be checked instead.
bool AddInotifyWatch(Watch& w) {
    WatchState& state = Watches();
    if (state.forcedError) {
        errno = state.forcedError;
    } else {
        struct statfs fs;
        if (statfs(w.hostPath.c_str(), &fs) == 0 && ChangesUnreported(fs.f_type)) return false;
        if (state.inotify < 0) state.inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (state.inotify >= 0) {
            struct stat st;
            const bool large = stat(w.hostPath.c_str(), &st) == 0 && st.st_size >= kLargeDirectory;
            // The entries' events are added to what the directory's watch has (another window
            // may watch it already, with the files' events too).
            w.wd = inotify_add_watch(state.inotify, w.hostPath.c_str(), large ? kEntriesMask | IN_MASK_ADD : kWatchMask);
            if (w.wd >= 0 && large) {
                FilesStep& step = state.files;
                step.wd = w.wd;
                step.hostPath = w.hostPath;
                try {
                    step.thread = std::thread([&step, fd = state.inotify] {
                        step.added = inotify_add_watch(fd, step.hostPath.c_str(), kWatchMask | IN_MASK_ADD);
                    });
                } catch (const std::system_error&) {
                    // No thread to be had: the files' events are added here.
                    step.added = inotify_add_watch(state.inotify, w.hostPath.c_str(), kWatchMask | IN_MASK_ADD);
                    EndFilesStep();
                }
            }
            if (w.wd >= 0) return true;
        }
    }
    if (errno == ENOSPC || errno == EMFILE) WarnOfLimit(errno);
    w.wd = -1;
    return false;
}

void Unwatch(uint16_t window) {
    WatchState& state = Watches();
    auto it = std::find_if(state.watches.begin(), state.watches.end(),
                           [window](const Watch& w) { return w.window == window; });
    if (it == state.watches.end()) return;
    JoinFilesStep();
    // Another watch of the same directory shares the inotify watch: it stays for that one.
    const int wd = it->wd;
    wake::Remove(it->source);
    state.watches.erase(it);
    if (wd >= 0 && !FindWd(wd)) inotify_rm_watch(state.inotify, wd);
}

}  // namespace

void ResetWatches() {
    JoinFilesStep();
    WatchState& state = Watches();
    for (Watch& w : state.watches) wake::Remove(w.source);
    state.watches.clear();
    if (state.inotify >= 0) close(state.inotify);
    state.inotify = -1;
    state.limitWarned = false;
    state.forcedError = 0;
}

void ForceWatchError(int error) { Watches().forcedError = error; }

bool WatchesComplete() { return !Watches().files.thread.joinable(); }

WatchMode WatchModeOf(uint16_t window) {
    const Watch* w = FindWindow(window);
    if (!w) return WatchMode::None;
    return w->checked ? WatchMode::Checked : WatchMode::Reported;
}

}  // namespace plat::dos

BOOL DosWatchDirectory(HWND hwnd, LPCSTR path) {
    using namespace plat::dos;
    JoinFilesStep();
    Location where;
    const DriveTable& table = Table();
    const bool resolved = hwnd && path && *path && ResolvePath(table, path, &where) &&
                          where.drive < table.drives.size();
    Watch w;
    w.window = hwnd;
    if (resolved) {
        w.hostPath = table.drives[where.drive].folder;
        for (const std::string& name : where.components) {
            if (w.hostPath.empty() || w.hostPath.back() != '/') w.hostPath += '/';
            w.hostPath += name;
        }
    }
    if (Watch* old = FindWindow(hwnd)) {
        // The same directory, reported as it changes: the watch stays as it is (a refill that
        // the watch asked for watches again, and must not start the count of tellings afresh).
        if (resolved && old->hostPath == w.hostPath && old->wd >= 0) return TRUE;
        w.everTold = old->everTold;
        w.toldAt = old->toldAt;
        Unwatch(hwnd);
    }
    if (!path || !*path) return TRUE;
    if (!resolved) return FALSE;
    const uint16_t window = hwnd;
    w.source = plat::wake::Add(window, WM_DIRCHANGED, [window](uint32_t now) { Serve(window, now); });
    const uint32_t now = plat::clock::Now();
    if (AddInotifyWatch(w)) {
        plat::wake::SetFd(w.source, Watches().inotify);
    } else {
        SwitchToChecks(w, now);
    }
    UpdateDue(w);
    Watches().watches.push_back(std::move(w));
    return TRUE;
}
