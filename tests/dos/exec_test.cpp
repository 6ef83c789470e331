// WinExec on a real folder tree: a listed name starts exactly that file, directly and in the
// listed directory; the arguments reach the program as they are; each failure gives its code;
// and the programs are detached and leave no zombie.
//
// The programs are small scripts that record what they see in a marker file of their own (written
// whole, then renamed into place); decoys beside them record in markers that must never appear.
// Waits are for a marker or a state, with a deadline.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dos/exec.h"
#include "dos_tree.h"
#include "win16.h"

namespace {

using Strings = std::vector<std::string>;

// Polls condition until it holds or the deadline passes.
bool WaitUntil(const std::function<bool()>& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The state letters of this process's children (R, S, Z ...), from /proc.
std::string ChildStates() {
    std::string states;
    DIR* proc = opendir("/proc");
    if (!proc) return "?";
    while (const dirent* e = readdir(proc)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9') continue;
        // A process may end while it is read; its file then reads as nothing.
        int fd = open((std::string("/proc/") + e->d_name + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        char buffer[1024];
        ssize_t n = read(fd, buffer, sizeof buffer - 1);
        close(fd);
        if (n <= 0) continue;
        std::string stat(buffer, static_cast<size_t>(n));
        size_t close = stat.rfind(')');  // the command name may hold blanks and parentheses
        if (close == std::string::npos) continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        long ppid = 0;
        rest >> state >> ppid;
        if (ppid == getpid()) states += state;
    }
    closedir(proc);
    return states;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

Strings Names(const std::string& folder) {
    Strings names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* e = readdir(dir))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// What a recording program saw.
struct Record {
    long pid = 0, ppid = 0, sid = 0;
    std::string stdinPath, cwd;
    std::vector<int> fds;  // its open descriptors
    Strings args;
};

Record ReadRecord(const std::string& path) {
    Record r;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        size_t eq = line.find('=');
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        if (key == "pid") r.pid = std::stol(value);
        if (key == "ppid") r.ppid = std::stol(value);
        if (key == "sid") r.sid = std::stol(value);
        if (key == "stdin") r.stdinPath = value;
        if (key == "cwd") r.cwd = value;
        if (key == "fd") r.fds.push_back(std::stoi(value));
        if (key == "arg") r.args.push_back(value);
    }
    return r;
}

// Drive C is the tree's "c" with the current directory C:\list, D is "d"; markers go to "out".
class ExecTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeDir("c");
        MakeDir("c/list");
        MakeDir("d");
        MakeDir("out");
        Map("C=c;D=d", "c/list");
    }

    std::string Marker(const std::string& name) const { return Path("out/" + name); }

    void Write(const std::string& relative, const std::string& text, mode_t mode) const {
        std::ofstream(Path(relative), std::ios::binary) << text;
        ASSERT_EQ(chmod(Path(relative).c_str(), mode), 0) << relative;
    }

    // A program that records its process ids, session, standard input, open descriptors, working
    // directory and arguments in the marker file marker.
    void Recorder(const std::string& relative, const std::string& marker) const {
        const std::string out = "'" + Marker(marker) + "'";
        Write(relative,
              "#!/bin/sh\n"
              "{\n"
              "  echo \"pid=$$\"\n"
              "  echo \"ppid=$PPID\"\n"
              "  echo \"sid=$(cut -d' ' -f6 /proc/self/stat)\"\n"  // cut shares the program's session
              "  echo \"stdin=$(readlink /proc/self/fd/0)\"\n"
              "  echo \"cwd=$(pwd -P)\"\n"
              "  for f in /proc/$$/fd/*; do echo \"fd=${f##*/}\"; done\n"
              "  for a in \"$@\"; do echo \"arg=$a\"; done\n"
              "} > " + out + ".tmp && mv " + out + ".tmp " + out + "\n",
              0755);
    }

    Record WaitForRecord(const std::string& marker) const {
        const std::string path = Marker(marker);
        EXPECT_TRUE(WaitUntil([&] { return Exists(path); })) << "no " << marker;
        return ReadRecord(path);
    }

    // Waits until every started program has ended and been reaped.
    static void WaitForNoChildren() {
        std::string states;
        EXPECT_TRUE(WaitUntil([&] { return (states = ChildStates()).empty(); })) << "children: " << states;
    }

    static UINT Exec(const std::string& line) { return WinExec(line.c_str(), SW_SHOWNORMAL); }
};

// Each hostile name is a program beside decoys that a wrong reading of it would start: the part
// before a blank, the words a shell would see, x on drive D for "d:x", a path for a backslash.
TEST_F(ExecTest, AListedNameStartsExactlyThatFileDirectlyInTheListedDirectory) {
    struct Row {
        std::string host;  // the file's host name
        std::string dos;   // how it is listed, and handed to WinExec
    } rows[] = {
        {"two words", "two words"},
        {" lead", " lead"},
        {"trail ", "trail "},
        {"semi;colon", "semi;colon"},
        {"$(touch pwned)", "$(touch pwned)"},
        {"`touch pwned`", "`touch pwned`"},
        {"'single' x", "'single' x"},
        {"\"double\"", "\"double\""},
        {"-dash", "-dash"},              // never an option of the program's interpreter
        {"d:x", "d\xEA\x9E\x89x"},       // U+A789 for the colon: never x on drive D
        {"a>b", "a>b"},
        {"p|q", "p|q"},
        {"amp&", "amp&"},
        {"new\nline", "new\nline"},
        {"st*r", "st\xCB\x9Fr"},         // U+02DF for the star: no wildcards either
        {"caf\xe9", "caf\xe9"},          // not UTF-8
        {"\xff\xfe blank", "\xff\xfe blank"},
        {"back\\slash", "back/slash"},   // a host backslash is spelt '/'
    };
    const Strings decoys = {"two", "words", "lead", "trail", "semi", "colon", "single", "'single'",
                            "double", "x", "a", "b", "p", "q", "amp", "new", "line", "star",
                            "caf", "\xff\xfe", "touch"};
    for (size_t i = 0; i < std::size(rows); ++i) Recorder("c/list/" + rows[i].host, "m" + std::to_string(i));
    for (size_t i = 0; i < decoys.size(); ++i) Recorder("c/list/" + decoys[i], "decoy" + std::to_string(i));
    Recorder("d/x", "decoy-d-x");
    MakeDir("c/list/back");
    Recorder("c/list/back/slash", "decoy-back-slash");
    const Strings before = Names(Path("c/list"));
    const Strings listed = List("*.*", 0x002F);
    // This process's standard input is a pipe for the while, so that the programs' own /dev/null
    // is theirs and not inherited. A descriptor left open across exec (at a number that the
    // programs' shell does not use itself) is still no program's business.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int savedStdin = dup(STDIN_FILENO);
    ASSERT_GE(dup2(pipeEnds[0], STDIN_FILENO), 0);
    int stray = fcntl(pipeEnds[1], F_DUPFD, 40);
    ASSERT_GE(stray, 40);

    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE("name \"" + row.dos + "\"");
        ASSERT_NE(std::find(listed.begin(), listed.end(), row.dos), listed.end()) << "not listed";
        EXPECT_GE(Exec(row.dos), 33u);
        Record r = WaitForRecord("m" + std::to_string(i));
        EXPECT_EQ(r.cwd, Path("c/list"));
        EXPECT_EQ(r.ppid, getpid());  // started by this process itself, no shell in between
        EXPECT_EQ(r.sid, r.pid);      // in a session of its own
        EXPECT_EQ(r.stdinPath, "/dev/null");
        EXPECT_EQ(std::count(r.fds.begin(), r.fds.end(), stray), 0) << "descriptor " << stray;
        EXPECT_EQ(r.args, Strings{});
    }
    dup2(savedStdin, STDIN_FILENO);
    for (int fd : {savedStdin, pipeEnds[0], pipeEnds[1], stray}) close(fd);
    WaitForNoChildren();
    Strings expectedMarkers;
    for (size_t i = 0; i < std::size(rows); ++i) expectedMarkers.push_back("m" + std::to_string(i));
    std::sort(expectedMarkers.begin(), expectedMarkers.end());
    EXPECT_EQ(Names(Path("out")), expectedMarkers);  // no decoy ran
    EXPECT_EQ(Names(Path("c/list")), before);        // nothing made a file where it ran
}

TEST_F(ExecTest, ALineThatNamesNoFileIsAProgramWithItsArguments) {
    Recorder("c/list/args", "local");
    MakeDir("d/bin");
    Recorder("d/bin/tool", "other-drive");
    MakeDir("c/list/sub");
    Recorder("c/list/sub/deep", "relative");
    struct Row {
        const char* line;
        const char* marker;
        Strings args;
    } rows[] = {
        // Blanks separate, and nothing else is special: a shell's quoting and expansions reach
        // the program as they are.
        {"args one  two\t$(x) 'q r' -z \"dq\" *", "local", {"one", "two", "$(x)", "'q", "r'", "-z", "\"dq\"", "*"}},
        {"  args lead", "local", {"lead"}},
        {"C:\\list\\args a b", "local", {"a", "b"}},
        {"sub\\deep ..\\x", "relative", {"..\\x"}},
        // A program elsewhere still starts in the current directory.
        {"D:\\bin\\tool arg", "other-drive", {"arg"}},
        {"D:bin\\tool", "other-drive", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_GE(Exec(row.line), 33u);
        Record r = WaitForRecord(row.marker);
        EXPECT_EQ(r.args, row.args);
        EXPECT_EQ(r.cwd, Path("c/list"));
        ASSERT_EQ(unlink(Marker(row.marker).c_str()), 0);
    }
    WaitForNoChildren();
}

// A file that exists but cannot be started gets a load error that the program shows; a name that
// leads nowhere gets 2 or 3, which it passes over, but a listed link to nowhere is no program. Nothing is started in any of these cases.
TEST_F(ExecTest, EachFailureGivesItsCode) {
    Write("c/list/readme.txt", "hello\n", 0644);
    MakeDir("c/list/sub");
    ASSERT_EQ(mkfifo(Path("c/list/fifo").c_str(), 0755), 0);
    Write("c/list/setup.exe", std::string("MZ\x90\0\3\0\0\0", 8) + "a program for another system", 0755);
    // A host shell would run this text; the file has no "#!" line and must not be run at all.
    Write("c/list/notes", "touch '" + Marker("notes-ran") + "'\n", 0755);
    Write("c/list/needs-interpreter", "#!/nonexistent/interpreter\n", 0755);
    ASSERT_EQ(symlink("nowhere", Path("c/list/gone").c_str()), 0);
    ASSERT_EQ(symlink("loop", Path("c/list/loop").c_str()), 0);
    ASSERT_EQ(symlink("readme.txt/x", Path("c/list/through-a-file").c_str()), 0);
    Recorder("c/list/ok", "ok-ran");
    Recorder("c/list/busy", "busy-ran");
    struct Row {
        std::string line;
        UINT code;
    } rows[] = {
        {"missing", 2},
        {"No files", 2},  // the file list's placeholder
        {"", 2},
        {"   ", 2},
        // Links that lead to no file are listed, so they say they are no program.
        {"gone", 11},
        {"gone arg", 11},
        {"loop", 11},
        {"through-a-file", 11},
        {"nodir\\ok", 3},
        {"Q:ok", 3},      // no drive Q
        {"Q:\\ok", 3},
        {"readme.txt\\ok", 3},
        {"readme.txt", 11},  // no execute bit
        {"readme.txt arg", 11},
        {"sub", 11},         // a directory
        {"sub\\", 11},
        {"..", 11},
        {"fifo", 11},
        {"setup.exe", 14},   // a format this host does not know
        {"notes", 14},
        {"needs-interpreter", 12},
        {"ok " + std::string(200 * 1024, 'a'), 8},  // an argument beyond the host's limit
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("line \"" + row.line.substr(0, 40) + "\"");
        EXPECT_EQ(Exec(row.line), row.code);
    }
    {
        // A program that another one is still writing.
        int writer = open(Path("c/list/busy").c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(writer, 0);
        EXPECT_EQ(Exec("busy"), 11u);
        close(writer);
    }
    WaitForNoChildren();
    EXPECT_EQ(Names(Path("out")), Strings{});
}

TEST_F(ExecTest, FiveLaunchesInARowLeaveNoZombie) {
    Write("c/list/quick", "#!/bin/sh\ntouch '" + Path("out") + "/'\"$1\"\n", 0755);
    for (int i = 0; i < 5; ++i) EXPECT_GE(Exec("quick q" + std::to_string(i)), 33u);
    EXPECT_TRUE(WaitUntil([&] { return Names(Path("out")).size() == 5; }));
    WaitForNoChildren();
}

TEST_F(ExecTest, AProgramOutlivesTheProcessThatStartedIt) {
    const std::string go = Path("out/go");
    ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
    // The program waits for a line on the pipe, which comes only after its starter has ended.
    Write("c/list/waiter", "#!/bin/sh\nread -r line < '" + go + "'\ntouch '" + Marker("done") + "'\n", 0755);
    pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) _exit(Exec("waiter") >= 33 ? 0 : 1);
    int status = 0;
    bool ended = WaitUntil([&] { return waitpid(starter, &status, WNOHANG) == starter; });
    if (!ended) {
        kill(starter, SIGKILL);
        waitpid(starter, &status, 0);
        // Lets the program go, so that it does not wait for ever.
        int release = open(go.c_str(), O_RDWR | O_NONBLOCK);
        if (release >= 0) {
            if (write(release, "go\n", 3) == 3) WaitUntil([&] { return Exists(Marker("done")); });
            close(release);
        }
    }
    ASSERT_TRUE(ended) << "WinExec waited for the program";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int writer = -1;
    ASSERT_TRUE(WaitUntil([&] { return (writer = open(go.c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }))
        << "the program did not outlive its starter";
    ASSERT_EQ(write(writer, "go\n", 3), 3);
    close(writer);
    EXPECT_TRUE(WaitUntil([&] { return Exists(Marker("done")); }));
}

// A start's result is a success code (32 or more, in 16 bits) whatever the pid: small pids, the
// ones where a 16-bit code wraps, the largest; neighbouring pids give different codes.
TEST(StartedCode, IsASuccessForEveryPid) {
    const pid_t pids[] = {0, 1, 2, 31, 32, 33, 65502, 65503, 65535, 65536, 65536 + 31, 65536 + 32,
                          4194304, 0x7FFFFFFE};
    for (pid_t pid : pids) {
        SCOPED_TRACE(pid);
        const UINT code = plat::dos::InstanceOf(pid);
        EXPECT_GE(code, 32u);
        EXPECT_LE(code, 0xFFFFu);
        EXPECT_NE(plat::dos::InstanceOf(pid + 1), code);
    }
}

// The table's every row, written out again here: what each host error of a start reports.
TEST(StartErrors, EveryHostErrorGivesItsCode) {
    const std::map<int, UINT> expected = {
        {ENOEXEC, 14}, {ENOENT, 12}, {ENOTDIR, 12}, {ELOOP, 12},  {EACCES, 11},      {EISDIR, 11},
        {EPERM, 11},   {EINVAL, 11}, {ELIBBAD, 11}, {EIO, 11},    {ETXTBSY, 11},     {ENOMEM, 8},
        {EAGAIN, 8},   {EMFILE, 8},  {ENFILE, 8},   {E2BIG, 8},   {ENAMETOOLONG, 3},
    };
    for (const plat::dos::StartError& row : plat::dos::StartErrors()) {
        SCOPED_TRACE(std::string("errno ") + strerrorname_np(row.hostError));
        auto it = expected.find(row.hostError);
        ASSERT_NE(it, expected.end()) << "a row without its case here";
        EXPECT_EQ(row.code, it->second);
    }
    for (const auto& [error, code] : expected) {
        SCOPED_TRACE(std::string("errno ") + strerrorname_np(error));
        EXPECT_EQ(plat::dos::CodeForStartError(error), code);
    }
    // Any other failure of a file that is there: it cannot be started.
    EXPECT_EQ(plat::dos::CodeForStartError(EXDEV), plat::dos::kStartFailedCode);
    EXPECT_EQ(plat::dos::kStartFailedCode, 11u);
}

}  // namespace
