/*
 * Builds a throwaway folder tree for each test and points the DOS drives into it. The root chosen
 * in SetUp prefixes every path the helpers make, and Map then moves the process into the tree and
 * starts the drive service. The working directory and the drive mapping belong to the whole
 * process, so TearDown must undo both before the next test.
 */
#include "dos_tree.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "dos/dos.h"
#include "win16.h"

void DosTree::SetUp() {
    saved_ = HostDirectory();
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/ruvex-dos-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    // Resolves links so that paths built from the root compare equal to what getcwd reports.
    char* real = realpath(pattern, nullptr);
    root_ = real;
    free(real);
    // Reachable by every user, so that a test can run its calls as an unprivileged one.
    ASSERT_EQ(chmod(root_.c_str(), 0755), 0);
}

void DosTree::TearDown() {
    ASSERT_EQ(chdir(saved_.c_str()), 0);
    // Give every folder its permissions back so that the tree can be removed.
    std::error_code ignored;
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // The iterator enters a folder only on the next increment, so the permissions are back in
        // time. Links are skipped because chmod would change their target.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) chmod(it->path().c_str(), 0755);
    }
    std::filesystem::remove_all(root_, ignored);
    plat::dos::Reset();
}

std::string DosTree::Path(const std::string& relative) const {
    return relative.empty() ? root_ : root_ + "/" + relative;
}

void DosTree::MakeDir(const std::string& relative) const {
    ASSERT_EQ(mkdir(Path(relative).c_str(), 0755), 0) << relative;
}

void DosTree::MakeFile(const std::string& relative, mode_t mode) const {
    int fd = open(Path(relative).c_str(), O_CREAT | O_WRONLY | O_TRUNC, mode);
    ASSERT_GE(fd, 0) << relative;
    close(fd);
    // The umask can strip bits from the mode given to open; chmod sets it exactly.
    ASSERT_EQ(chmod(Path(relative).c_str(), mode), 0);
}

void DosTree::Map(const std::string& drives, const std::string& start) {
    std::string map;
    for (size_t pos = 0; pos < drives.size();) {
        size_t end = drives.find(';', pos);
        if (end == std::string::npos) end = drives.size();
        std::string item = drives.substr(pos, end - pos);
        // Keeps the letter and '=' and makes the rest a host path: "D=d/work" becomes "D=" + root
        // + "/d/work". Each item needs at least two characters, or substr throws.
        map += (map.empty() ? "" : ";") + item.substr(0, 2) + Path(item.substr(2));
        pos = end + 1;
    }
    // Must come before Init, which takes the starting drive and directory from the working
    // directory.
    ASSERT_EQ(chdir(Path(start).c_str()), 0);
    std::string error;
    ASSERT_TRUE(plat::dos::Init(map, &error)) << error;
}

std::string DosTree::CurrentDirectory() const {
    char buffer[DOS_MAX_PATH];
    int n = DosGetCurrentDirectory(buffer, sizeof buffer);
    return std::string(buffer, n > 0 ? n : 0);
}

std::string DosTree::HostDirectory() {
    // With a null buffer getcwd allocates as much as the path needs, so the result must be freed.
    char* cwd = getcwd(nullptr, 0);
    std::string text = cwd ? cwd : "";
    free(cwd);
    return text;
}

std::vector<std::string> DosTree::List(const std::string& pattern, unsigned mask, bool* ok) {
    plat::kernel::TextList listing;
    bool result = plat::dos::ListForListBox(pattern.c_str(), mask, &listing);
    if (ok) *ok = result;
    std::vector<std::string> entries;
    for (size_t i = 0; i < listing.Count(); ++i) entries.emplace_back(listing.Text(i));
    std::sort(entries.begin(), entries.end());
    return entries;
}
