// The report of presents that the desktop benchmarks read (RUVEX_PRESENT_REPORT).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "core/screen.h"
#include "runtime/present_report.h"
#include "runtime/runtime.h"

namespace plat {
namespace {

// What the program saw of the report while it ran.
struct Seen {
    bool variableGone = false;
    bool closedOnExec = false;
};
Seen seen;
int reportFd = -1;

// Presents the frame RunProgram showed again, unchanged, then with one pixel changed.
int PresentTwice(HINSTANCE, HINSTANCE, LPSTR, int) {
    seen.variableGone = std::getenv(kPresentReportVariable) == nullptr;
    seen.closedOnExec = (fcntl(reportFd, F_GETFD) & FD_CLOEXEC) != 0;
    host::Current().Present(screen::Pixels(), {});
    screen::Pixels().At(3, 4) ^= 1;
    host::Current().Present(screen::Pixels(), {{3, 4, 4, 5}});
    return 7;
}

struct Line {
    std::string word;
    long number = 0;
    long long ns = 0;
    std::string hash;
};

// The lines written to the pipe read by fd, up to its end: *ended tells whether the end came
// (every write end closed) within a few seconds.
std::vector<Line> ReadLines(int fd, bool* ended) {
    std::string text;
    char buffer[256];
    pollfd p{fd, POLLIN, 0};
    *ended = false;
    while (poll(&p, 1, 5000) == 1) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            *ended = n == 0;
            break;
        }
        text.append(buffer, size_t(n));
    }
    std::vector<Line> lines;
    std::istringstream in(text);
    for (std::string one; std::getline(in, one);) {
        std::istringstream words(one);
        Line line;
        words >> line.word >> line.number >> line.ns >> line.hash;
        lines.push_back(line);
    }
    return lines;
}

// Whether fd still names the file it named when identity was taken (a closed descriptor's number
// may name another file by now).
bool SameFile(int fd, const struct stat& identity) {
    struct stat now {};
    return fstat(fd, &now) == 0 && now.st_dev == identity.st_dev && now.st_ino == identity.st_ino;
}

int RunHeadless(WinMainProc winMain) {
    setenv("RUVEX_VIDEO", "headless", 1);
    const res::ResourceTable none{nullptr, 0};
    char name[] = "ruvex";
    char* argv[] = {name, nullptr};
    const int status = RunProgram(winMain, none, 1, argv);
    unsetenv("RUVEX_VIDEO");
    return status;
}

// Every present writes its line, numbered from 1, its time after the one before, its hash the
// same for the same frame; the program runs without the variable, and the descriptor would not
// pass to a program it starts.
TEST(PresentReport, WritesALineForEveryPresentWithTheFramesHash) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    reportFd = fds[1];
    seen = {};
    setenv(kPresentReportVariable, std::to_string(fds[1]).c_str(), 1);
    EXPECT_EQ(RunHeadless(PresentTwice), 7);
    EXPECT_TRUE(seen.variableGone);
    EXPECT_TRUE(seen.closedOnExec);
    bool ended = false;
    const std::vector<Line> lines = ReadLines(fds[0], &ended);
    EXPECT_TRUE(ended) << "the report's descriptor is closed with the backend";
    close(fds[0]);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].word, "present");
        EXPECT_EQ(lines[i].number, long(i + 1));
        EXPECT_EQ(lines[i].hash.size(), 16u);
        if (i > 0) {
            EXPECT_GE(lines[i].ns, lines[i - 1].ns);
        }
    }
    EXPECT_EQ(lines[0].hash, lines[1].hash);
    EXPECT_NE(lines[1].hash, lines[2].hash);
}

int ReturnSeven(HINSTANCE, HINSTANCE, LPSTR, int) { return 7; }

// A value that names no descriptor open for writing runs the program as without one, and is
// taken out of the environment all the same.
TEST(PresentReport, AValueThatNamesNoWritableDescriptorReportsNothing) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    struct stat readEnd {};
    ASSERT_EQ(fstat(fds[0], &readEnd), 0);
    const int closed = dup(fds[1]);
    close(closed);
    const std::string rows[] = {"", "x", "3x", "-1", std::to_string(fds[0]), std::to_string(closed)};
    for (const std::string& value : rows) {
        SCOPED_TRACE("RUVEX_PRESENT_REPORT=" + value);
        setenv(kPresentReportVariable, value.c_str(), 1);
        EXPECT_EQ(RunHeadless(ReturnSeven), 7);
        EXPECT_EQ(std::getenv(kPresentReportVariable), nullptr);
        EXPECT_TRUE(SameFile(fds[0], readEnd)) << "a descriptor it does not use stays open";
    }
    close(fds[0]);
    close(fds[1]);
}

Surface Frame(int w, int h) {
    Surface s(w, h);
    for (int i = 0; i < w * h; ++i) s.pixels[size_t(i)] = Pixel(i * 2654435761u) & 0xFFFFFF;
    return s;
}

// Equal frames hash equal; each kind of difference a frame can have changes the hash.
TEST(PresentReport, TheHashTellsFramesApartByPixelSizeAndWindows) {
    const Surface base = Frame(6, 4);
    Surface pixel = base;
    pixel.At(5, 3) ^= 0x000100;
    Surface turned = base;
    std::swap(turned.width, turned.height);
    Surface last = Frame(5, 5);
    last.pixels.back() ^= 1;
    const struct {
        const char* what;
        Surface frame;
        bool same;
    } screens[] = {
        {"an equal frame", base, true},
        {"one pixel's colour", pixel, false},
        {"the same pixels turned 4 x 6", turned, false},
    };
    for (const auto& row : screens) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FrameHash(row.frame) == FrameHash(base), row.same);
    }
    EXPECT_NE(FrameHash(last), FrameHash(Frame(5, 5))) << "the odd pixel at the end";

    const Surface layer = Frame(4, 3);
    const Surface other = pixel;
    auto window = [&layer](uint16_t id, Rect rect) {
        host::HostWindow w;
        w.id = id;
        w.rect = rect;
        w.pixels = &layer;
        return w;
    };
    const std::vector<host::HostWindow> shown = {window(2, {10, 10, 14, 13}), window(3, {0, 0, 4, 3})};
    std::vector<host::HostWindow> moved = shown, renamed = shown, iconic = shown, repainted = shown;
    moved[1].rect = {1, 0, 5, 3};
    renamed[0].id = 4;
    iconic[0].iconic = true;
    repainted[0].pixels = &other;
    const struct {
        const char* what;
        std::vector<host::HostWindow> windows;
        bool same;
    } layers[] = {
        {"the same windows", shown, true},
        {"a window moved", moved, false},
        {"another window", renamed, false},
        {"a window minimised", iconic, false},
        {"a window painted otherwise", repainted, false},
        {"stacked otherwise", {shown[1], shown[0]}, false},
        {"one window fewer", {shown[0]}, false},
    };
    for (const auto& row : layers) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FrameHash(row.windows) == FrameHash(shown), row.same);
    }
}

}  // namespace
}  // namespace plat
