// A temporary folder tree for the directory services, made by the test and removed after it,
// with the host working directory saved and put back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DosTree : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host path of relative (a path below the tree's root, '/' separated).
    std::string Path(const std::string& relative = "") const;
    void MakeDir(const std::string& relative) const;
    void MakeFile(const std::string& relative, mode_t mode = 0644) const;
    // Maps the drives ("C=sub;D=other", folders relative to the tree) and starts in start.
    void Map(const std::string& drives, const std::string& start = "");

    std::string CurrentDirectory() const;  // DosGetCurrentDirectory's text
    static std::string HostDirectory();    // the host process's working directory
    // ListForListBox's entries, sorted so that tests compare sets.
    static std::vector<std::string> List(const std::string& pattern, unsigned mask, bool* ok = nullptr);

private:
    std::string root_;
    std::string saved_;
};
