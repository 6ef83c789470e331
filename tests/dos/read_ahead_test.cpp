// A directory read ahead by a thread of its own gives what readdir gives, in readdir's order:
// for a directory within one batch (read without the thread) and for ones of many batches, more
// than the reader keeps at once; and it may be left before its end.
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "dos/host_dir.h"
#include "dos/read_ahead.h"
#include "dos_tree.h"

namespace {

using plat::dos::DirectoryReadAhead;
using plat::dos::Fd;

using Listed = std::vector<std::pair<std::string, unsigned char>>;

class ReadAheadTest : public DosTree {
protected:
    // Makes folder with count files whose names are some bytes long (between shortest and 255),
    // and a few directories.
    void MakeFolder(const std::string& folder, size_t count, size_t shortest) {
        MakeDir(folder);
        const int dir = open(Path(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(dir, 0);
        for (size_t i = 0; i < count; ++i) {
            std::string name = std::to_string(i) + "-";
            name.resize(shortest + (i * 37) % (256 - shortest), char('a' + i % 26));
            const int fd = openat(dir, name.c_str(), O_CREAT | O_WRONLY | O_EXCL | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << name;
            close(fd);
        }
        close(dir);
        for (int i = 0; i < 3; ++i) MakeDir(folder + "/dir" + std::to_string(i));
    }

    Fd Location(const std::string& folder) const {
        return Fd(open(Path(folder).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }

    static Listed ByReaddir(const std::string& path) {
        Listed listed;
        DIR* dir = opendir(path.c_str());
        EXPECT_NE(dir, nullptr);
        while (const dirent* e = readdir(dir)) listed.emplace_back(e->d_name, e->d_type);
        closedir(dir);
        return listed;
    }
};

TEST_F(ReadAheadTest, GivesWhatReaddirGivesInItsOrder) {
    struct Row {
        const char* folder;
        size_t count, shortest;
    } rows[] = {
        {"empty", 0, 1},
        {"few", 5, 1},
        {"one-batch", 300, 8},
        // Names of 100 to 255 bytes: some twenty batches, several times the reader's ring.
        {"many-batches", 6000, 100},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.folder);
        MakeFolder(row.folder, row.count, row.shortest);
        const Listed expected = ByReaddir(Path(row.folder));
        ASSERT_EQ(expected.size(), row.count + 5);  // with ".", ".." and the directories
        Fd location = Location(row.folder);
        DirectoryReadAhead dir(location);
        ASSERT_TRUE(dir);
        Listed listed;
        for (const dirent64* e; (e = dir.Next()) != nullptr;) {
            listed.emplace_back(e->d_name, e->d_type);
            // A slow reader now and then, so that the thread fills every batch it may.
            if (listed.size() % 1000 == 0) usleep(2000);
        }
        EXPECT_EQ(listed, expected);
        EXPECT_EQ(dir.Next(), nullptr);  // and stays at the end
    }
}

TEST_F(ReadAheadTest, MayBeLeftBeforeItsEnd) {
    MakeFolder("many", 6000, 100);
    const Listed expected = ByReaddir(Path("many"));
    for (size_t taken : {size_t{0}, size_t{1}, size_t{700}, size_t{3000}}) {
        SCOPED_TRACE(taken);
        Fd location = Location("many");
        DirectoryReadAhead dir(location);
        ASSERT_TRUE(dir);
        for (size_t i = 0; i < taken; ++i) {
            const dirent64* e = dir.Next();
            ASSERT_NE(e, nullptr);
            ASSERT_EQ(e->d_name, expected[i].first);
        }
    }
}

TEST_F(ReadAheadTest, AFolderThatCannotBeReadReadsAsNothing) {
    Fd none;
    EXPECT_FALSE(DirectoryReadAhead(none));
    MakeFile("file");
    Fd file(open(Path("file").c_str(), O_PATH | O_CLOEXEC));
    EXPECT_FALSE(DirectoryReadAhead(file));
}

}  // namespace
