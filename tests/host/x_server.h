// An X server for the tests of the SDL backend: Xvfb on a display of its own, and the tools
// the tests drive it with.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace plat::host {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";
inline constexpr const char* kXdotool = "/usr/bin/xdotool";

inline bool Executable(const char* path) { return access(path, X_OK) == 0; }

// An X server of its own. Xvfb picks a free display itself (-displayfd) and reports the number
// once it accepts connections; -noreset keeps it from resetting when its last client leaves,
// which would refuse the next client for a while. It dies with this process should a test crash.
class XServer {
public:
    ~XServer() { Stop(); }

    // False when Xvfb or xdotool is missing or the server did not come up.
    bool Start() {
        if (!Executable(kXvfb) || !Executable(kXdotool)) return false;
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1024x768x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        display_ = pid_ > 0 ? ReadDisplayNumber(fds[0]) : "";
        close(fds[0]);
        if (display_.empty()) Stop();
        return !display_.empty();
    }

    // Ends the server the way a crash does, and waits until it is gone.
    void Kill() { End(SIGKILL); }
    void Stop() { End(SIGTERM); }
    const std::string& Display() const { return display_; }

private:
    static std::string ReadDisplayNumber(int fd) {
        std::string text;
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char c;
            if (read(fd, &c, 1) != 1) break;
            if (c == '\n') return ":" + text;
            text += c;
        }
        return "";
    }

    void End(int signal) {
        if (pid_ > 0) {
            kill(pid_, signal);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        display_.clear();
    }

    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace plat::host
