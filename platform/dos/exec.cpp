// WinExec on the host. The command line is DOS text: its program is found through the drive table
// like any other DOS name, then started directly with posix_spawn (no shell ever reads the line),
// in the current directory, detached from this process, and reaped when it ends.
#include "dos/exec.h"

#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <stdint.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "dos/drives.h"
#include "dos/host_dir.h"

extern char** environ;

namespace plat::dos {
namespace {

constexpr UINT kFileNotFound = 2;
constexpr UINT kPathNotFound = 3;

// The codes are Windows 3.1's load errors, each chosen so that the message a program shows for
// it (the code's documented meaning) tells the user why the file did not start.
constexpr StartError kStartErrors[] = {
    // The host does not know the file's format: no "#!" line, a binary for another processor, a
    // DOS or Windows program. "Unknown executable type".
    {ENOEXEC, 14},
    // The file itself was found just before, so what is missing is the interpreter that its "#!"
    // line names or the loader that a binary asks for: it was made for a system set up otherwise.
    // "Application was not designed for this system".
    {ENOENT, 12},
    {ENOTDIR, 12},
    {ELOOP, 12},
    // The file is no program that may be started here: no execute permission, not a regular
    // file (a pipe, a device), on a file system mounted without execution, a binary with
    // inconsistent headers or a damaged loader, unreadable, or open for writing by another
    // program (Windows' own code for that sharing error, 5, would read "Attempt to dynamically
    // link"). "Invalid executable file".
    {EACCES, 11},
    {EISDIR, 11},  // a directory, seen before any start is tried
    {EPERM, 11},
    {EINVAL, 11},
    {ELIBBAD, 11},
    {EIO, 11},
    {ETXTBSY, 11},
    // The host is short of memory, processes or descriptors, or the arguments do not fit the room
    // the host gives a new program. "Insufficient memory to start task".
    {ENOMEM, 8},
    {EAGAIN, 8},
    {EMFILE, 8},
    {ENFILE, 8},
    {E2BIG, 8},
    // The host path of a file deep in a drive is longer than the host takes: like a DOS path
    // too long to resolve, the path is not found.
    {ENAMETOOLONG, kPathNotFound},
};

// ---------------------------------------------------------------------------------------------
// Finding the file
// ---------------------------------------------------------------------------------------------

// An entry named by a command line: the directory that holds it and its host name there ("."
// when the text names a directory itself).
struct Target {
    Location where;
    std::string name;
};

enum class Lookup { Found, NoFile, NoPath };

UINT CodeOf(Lookup lookup) { return lookup == Lookup::NoPath ? kPathNotFound : kFileNotFound; }

Location CurrentLocation() {
    const DriveTable& table = Table();
    return Location{table.current, table.drives[table.current].directory};
}

bool SameLocation(const Location& a, const Location& b) {
    return a.drive == b.drive && a.components == b.components;
}

// Whether the directory at where holds an entry called name, of any kind (a dangling link too:
// it is listed, so it is what its name leads to).
Lookup LookIn(const Location& where, const std::string& name) {
    Fd dir = OpenLocation(where);
    if (!dir) return Lookup::NoPath;
    struct stat st;
    if (fstatat(dir.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return Lookup::Found;
    return errno == ENOENT || errno == ENAMETOOLONG ? Lookup::NoFile : Lookup::NoPath;
}

// Finds the entry that DOS text names, as find-first finds a name without wildcards: a listed
// name (its host name's DOS spelling, names.h) is an entry of the current directory, never a
// drive or a pattern.
Lookup Find(std::string_view text, Target* out) {
    const DriveTable& table = Table();
    std::string_view directory, last;
    SplitLast(text, &directory, &last);
    if (last.empty() || last == "." || last == "..") {
        // "C:", "sub\" and ".." name directories; such a text is found or its path is not.
        if (text.empty()) return Lookup::NoFile;
        if (!ResolvePath(table, text, &out->where) || !OpenLocation(out->where)) return Lookup::NoPath;
        out->name.assign(1, '.');  // as = ".", which GCC 12 wrongly warns about (-Wrestrict)
        return Lookup::Found;
    }
    if (!ResolvePath(table, directory, &out->where)) return Lookup::NoPath;
    if (!HostName(last, &out->name)) return Lookup::NoFile;
    return LookIn(out->where, out->name);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a command line, at runs of blanks; nothing else in the text is special.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    for (size_t pos = 0; pos < line.size();) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        size_t end = pos;
        while (end < line.size() && !IsBlank(line[end])) ++end;
        if (end > pos) words.emplace_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// ---------------------------------------------------------------------------------------------
// Reaping
// ---------------------------------------------------------------------------------------------

// A started program stays this process's child until it ends, and a zombie after that until it
// is waited for. This process may have other children (and a library in it may wait for its own),
// so neither SIGCHLD nor waitpid(-1) is ours to take: each program gets a small detached thread
// that waits for that one pid and ends with it. The thread blocks every signal, so that signals
// keep going to the threads that expect them. (A double spawn through an intermediate process
// would orphan the program at once, but needs a helper executable of ours installed beside every
// program that uses the platform.) When this process ends first, its waiting threads end with it
// and the program is adopted and reaped by the host's init. A pid whose thread could not start
// waits in a list that every WinExec sweeps without blocking.
std::mutex unwatchedLock;
std::vector<pid_t> unwatched;

void* WaitFor(void* arg) {
    pid_t pid = static_cast<pid_t>(reinterpret_cast<intptr_t>(arg));
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    return nullptr;
}

bool StartWaiter(pid_t pid) {
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attr, std::max<size_t>(PTHREAD_STACK_MIN, 64 * 1024));
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    pthread_t thread;
    void* arg = reinterpret_cast<void*>(static_cast<intptr_t>(pid));
    int error = pthread_create(&thread, &attr, WaitFor, arg);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    pthread_attr_destroy(&attr);
    return error == 0;
}

void Watch(pid_t pid) {
    if (StartWaiter(pid)) return;
    std::lock_guard<std::mutex> hold(unwatchedLock);
    unwatched.push_back(pid);
}

void SweepUnwatched() {
    std::lock_guard<std::mutex> hold(unwatchedLock);
    std::erase_if(unwatched, [](pid_t pid) {
        if (StartWaiter(pid)) return true;
        return waitpid(pid, nullptr, WNOHANG) != 0;  // reaped, or no longer ours to wait for
    });
}

// ---------------------------------------------------------------------------------------------
// Starting
// ---------------------------------------------------------------------------------------------

// The spawn's attributes and file actions, released when it goes.
class SpawnSetup {
public:
    // The child: in the directory open on cwd, in a session of its own (so that a hangup of this
    // process's terminal does not reach it), standard input from /dev/null, default signal
    // handling with nothing blocked, and no descriptor of this process beyond the standard three.
    explicit SpawnSetup(const Fd& cwd) {
        if ((error_ = posix_spawn_file_actions_init(&actions_)) != 0) return;
        hasActions_ = true;
        if ((error_ = posix_spawnattr_init(&attr_)) != 0) return;
        hasAttr_ = true;
        error_ = Configure(cwd);
    }
    ~SpawnSetup() {
        if (hasActions_) posix_spawn_file_actions_destroy(&actions_);
        if (hasAttr_) posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Starts program with argv. The error of a failed exec comes back here: posix_spawn holds
    // the caller until the child has called exec or failed (glibc's clone with CLONE_VFORK), and
    // then reaps the failed child itself.
    int Spawn(const std::string& program, char* const argv[], pid_t* pid) {
        if (error_ != 0) return error_;
        return posix_spawn(pid, program.c_str(), &actions_, &attr_, argv, environ);
    }

private:
    static constexpr short kFlags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;

    int Configure(const Fd& cwd) {
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        if (int e = posix_spawn_file_actions_addfchdir_np(&actions_, cwd.get())) return e;
        if (int e = posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0))
            return e;
        if (int e = CloseTheRest()) return e;
        if (int e = posix_spawnattr_setsigmask(&attr_, &none)) return e;
        if (int e = posix_spawnattr_setsigdefault(&attr_, &all)) return e;
        return posix_spawnattr_setflags(&attr_, kFlags);
    }

    int CloseTheRest() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 34)
        return posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
#else
        return 0;  // no such action here; the platform opens its own descriptors close-on-exec
#endif
    }

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attr_;
    bool hasActions_ = false, hasAttr_ = false;
    int error_ = 0;
};

// The host path of an entry: relative to the current directory (which the child starts in) when
// it is there, so that a deep directory never makes it too long; else from the drive's folder.
std::string ProgramPath(const Target& target, const Location& current) {
    if (SameLocation(target.where, current)) return "./" + target.name;
    const std::string& folder = Table().drives[target.where.drive].folder;
    std::string path = folder == "/" ? "" : folder;
    for (const std::string& component : target.where.components) path += "/" + component;
    return path + "/" + target.name;
}

UINT Start(const Target& target, const std::vector<std::string>& arguments) {
    Fd dir = OpenLocation(target.where);
    if (!dir) return kFileNotFound;
    struct stat st;
    if (fstatat(dir.get(), target.name.c_str(), &st, 0) != 0) {
        // The entry was there a moment ago. Still there, it is a link that leads to no file (its
        // file gone, a loop, a path through something that is no directory): listed, but no
        // program, and it says so. Gone since, it is a name not found.
        struct stat link;
        if (fstatat(dir.get(), target.name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) return kFileNotFound;
        return kStartFailedCode;
    }
    if (S_ISDIR(st.st_mode)) return CodeForStartError(EISDIR);
    const Location current = CurrentLocation();
    Fd cwd = OpenLocation(current);
    if (!cwd) return kPathNotFound;
    const std::string program = ProgramPath(target, current);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    SpawnSetup setup(cwd);
    pid_t pid = 0;
    if (int error = setup.Spawn(program, argv.data(), &pid); error != 0) return CodeForStartError(error);
    Watch(pid);
    return InstanceOf(pid);
}

}  // namespace

std::span<const StartError> StartErrors() { return kStartErrors; }

UINT InstanceOf(pid_t pid) {
    constexpr unsigned kFirst = 33, kCount = 0x10000 - kFirst;
    return static_cast<UINT>(kFirst + static_cast<unsigned>(pid) % kCount);
}

UINT CodeForStartError(int hostError) {
    for (const StartError& row : kStartErrors)
        if (row.hostError == hostError) return row.code;
    return kStartFailedCode;
}

}  // namespace plat::dos

// The whole line is tried as one name first, so that a listed name with blanks starts that file;
// only when no such entry exists is a line of two words or more split into a program and its
// arguments.
UINT WinExec(LPCSTR commandLine, UINT showCommand) {
    using namespace plat::dos;
    SweepUnwatched();
    if (!commandLine || Table().drives.empty()) return kFileNotFound;
    const std::string_view line = commandLine;
    Target target;
    const Lookup whole = Find(line, &target);
    if (whole == Lookup::Found) return Start(target, {});
    // One word with blanks around it is a name that is not there, not a program without
    // arguments: a listed " x" that has gone never starts x.
    std::vector<std::string> words = Words(line);
    if (words.size() < 2) return CodeOf(whole);
    const Lookup program = Find(words[0], &target);
    if (program != Lookup::Found) return CodeOf(program);
    words.erase(words.begin());
    return Start(target, words);
}
