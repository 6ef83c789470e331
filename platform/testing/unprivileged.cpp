// Running part of a test as a user without the super-user's privileges.
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "testing/testing.h"

namespace plat::testing {

namespace {

constexpr uid_t kNobody = 65534;

// Gives up the super-user's ids for good: the user nobody, the group nogroup, no supplementary
// groups. A process that changes all its user ids away from 0 loses its capabilities too.
bool DropPrivileges() {
    const passwd* user = getpwnam("nobody");
    const group* nogroup = getgrnam("nogroup");
    uid_t uid = user ? user->pw_uid : kNobody;
    gid_t gid = nogroup ? nogroup->gr_gid : (user ? user->pw_gid : kNobody);
    if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 || setresuid(uid, uid, uid) != 0)
        return false;
    return geteuid() != 0 && getuid() != 0;
}

}  // namespace

void AsUnprivilegedUser(const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0) << "cannot fork";
    if (child == 0) {
        if (!DropPrivileges()) {
            std::fprintf(stderr, "cannot give up the super-user's privileges\n");
            _exit(2);
        }
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        ASSERT_EQ(errno, EINTR);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the part run as an unprivileged user failed (status " << status << "; its failures are above)";
}

}  // namespace plat::testing
