// Large folders described on helper threads: what comes back is what describing the entries one
// by one on the calling thread gives, in the same order, whatever the kinds of the entries, the
// batch sizes and the point at which the helpers come in.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/host_dir.h"
#include "dos/ordered_describer.h"
#include "dos/snapshot.h"
#include "dos_tree.h"
#include "helper_count.h"
#include "testing/testing.h"
#include "win16.h"

namespace {

using plat::dos::DescribePlan;
using plat::dos::EntryInfo;
using plat::dos::Fd;
using Strings = std::vector<std::string>;

// ListForListBox's entries in the order it gave them.
Strings ListInOrder(const std::string& pattern, unsigned mask) {
    plat::kernel::TextList listing;
    plat::dos::ListForListBox(pattern.c_str(), mask, &listing);
    Strings entries;
    for (size_t i = 0; i < listing.Count(); ++i) entries.emplace_back(listing.Text(i));
    return entries;
}

// The plans of the tables: every one of them brings in helpers for the folders below.
struct PlanRow {
    const char* what;
    DescribePlan plan;
};
const PlanRow kHelpedPlans[] = {
    {"helpers from the first entry, one entry a batch", {0, 4, 1}},
    {"batches of seven", {0, 3, 7}},
    {"a few entries on the calling thread first", {16, 8, 64}},
    {"one helper", {5, 2, 100}},
    {"the host's own plan", plat::dos::DefaultPlan()},
};

// Sets the listings' plan for a scope.
class PlanScope {
public:
    explicit PlanScope(const DescribePlan& plan) : saved_(plat::dos::ListingPlan()) { plat::dos::ListingPlan() = plan; }
    ~PlanScope() { plat::dos::ListingPlan() = saved_; }

private:
    DescribePlan saved_;
};

// One calling thread, never a helper.
const DescribePlan kSerial = {size_t(-1), 1, 1};

// "many" holds 3,000 entries of every kind a listing meets, in the order the names were made:
// plain files of many sizes, programs, read-only files and files no one may read, names that
// need their own DOS spelling, hidden files, links to files, to programs and to directories,
// dangling links, links into a folder only its owner may enter, pipes, directories and pipes
// named like directories.
class DescribedEntriesTest : public DosTree {
protected:
    static constexpr int kEntries = 3000;

    void SetUp() override {
        DosTree::SetUp();
        MakeDir("c");
        MakeDir("c/many");
        MakeDir("c/closed");
        MakeFile("c/closed/inside");
        ASSERT_EQ(chmod(Path("c/closed").c_str(), 0700), 0);
        for (int i = 0; i < kEntries; ++i) ASSERT_NO_FATAL_FAILURE(MakeEntry(i));
        Map("C=c", "c");
    }

    void MakeEntry(int i) const {
        const std::string n = std::to_string(i);
        const std::string at = "c/many/";
        switch (i % 16) {
        case 0: MakeSized(at + "plain" + n + ".txt", 0644, i); break;
        case 1: MakeSized(at + "tool" + n, 0755, i % 97); break;
        case 2: MakeFile(at + "old" + n + ".EXE"); break;
        case 3: MakeFile(at + "readonly" + n, 0444); break;
        case 4: MakeFile(at + "locked" + n, 0000); break;
        case 5: MakeFile(at + "back\\slash" + n, 0711); break;
        case 6: MakeFile(at + ".hidden" + n, 0750); break;
        case 7: Link("tool" + std::to_string(i - 6), at + "tool-link" + n); break;
        case 8: Link("plain" + std::to_string(i - 8) + ".txt", at + "file-link" + n); break;
        case 9: Link("../closed/inside", at + "closed-link" + n); break;
        case 10: Link("nowhere" + n, at + "dangling" + n); break;
        case 11: ASSERT_EQ(mkfifo(Path(at + "pipe" + n).c_str(), 0755), 0); break;
        case 12: MakeDir(at + "dir" + n); break;
        case 13: Link("dir" + std::to_string(i - 1), at + "dir-link" + n); break;
        case 14: ASSERT_EQ(mkfifo(Path(at + "[pipe" + n + "]").c_str(), 0644), 0); break;
        default: MakeSized(at + "data" + n + ".bin", 0600, 4096 + i); break;
        }
    }
    void MakeSized(const std::string& relative, mode_t mode, off_t size) const {
        MakeFile(relative, mode);
        ASSERT_EQ(truncate(Path(relative).c_str(), size), 0);
    }
    void Link(const std::string& target, const std::string& relative) const {
        ASSERT_EQ(symlink(target.c_str(), Path(relative).c_str()), 0) << relative;
    }

    // The entries of "many" in readdir's order.
    struct Read {
        std::string name;
        unsigned char type;
    };
    std::vector<Read> ReadMany() const {
        std::vector<Read> entries;
        DIR* dir = opendir(Path("c/many").c_str());
        while (const dirent* e = dir ? readdir(dir) : nullptr) entries.push_back({e->d_name, e->d_type});
        if (dir) closedir(dir);
        return entries;
    }
};

struct Seen {
    size_t index;
    std::string name;
    bool present;
    uint8_t attributes;
    int64_t size;
    bool program;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.index << " " << s.name << (s.present ? "" : " gone") << " attributes " << int(s.attributes)
               << " size " << s.size << (s.program ? " program" : "");
}

// Every entry described with and without details, some passed on as already known, some
// named from a buffer that the next entry overwrites: each comes back once, in order, with what
// DescribeEntry says of it, size, attributes and program included.
TEST_F(DescribedEntriesTest, EntriesComeBackInOrderDescribedAsOneThreadDescribesThem) {
    const std::vector<Read> entries = ReadMany();
    ASSERT_GT(entries.size(), size_t(kEntries));
    Fd folder = plat::dos::OpenLocation(Path("c/many"), {});
    ASSERT_TRUE(folder);
    // Every third entry without details, every fifth already known to be a hidden read-only file.
    auto details = [](size_t i) { return i % 3 != 0; };
    auto known = [](size_t i) { return i % 5 == 0; };
    const EntryInfo knownInfo{0x23, 0, false};
    std::vector<Seen> expected;
    for (size_t i = 0; i < entries.size(); ++i) {
        EntryInfo info = knownInfo;
        const bool present = known(i) || plat::dos::DescribeEntry(folder.get(), entries[i].name.c_str(),
                                                                 entries[i].type, details(i), &info);
        expected.push_back({i, entries[i].name, present, present ? info.attributes : uint8_t(0),
                            present ? info.size : 0, present && info.program});
    }
    for (const PlanRow& row : kHelpedPlans) {
        SCOPED_TRACE(row.what);
        std::vector<Seen> seen;
        auto deliver = [&seen](size_t& index, std::string_view name, const EntryInfo* info) {
            seen.push_back({index, std::string(name), info != nullptr, info ? info->attributes : uint8_t(0),
                            info ? info->size : 0, info && info->program});
        };
        plat::dos::OrderedDescriber<size_t, decltype(deliver)> describer(folder.get(), row.plan, deliver);
        std::string buffer;
        for (size_t i = 0; i < entries.size(); ++i) {
            const bool lasting = i % 2 == 0;
            buffer = entries[i].name;
            std::string_view name = lasting ? std::string_view(entries[i].name) : std::string_view(buffer);
            size_t index = i;
            describer.Add(name, lasting, entries[i].type, details(i), known(i) ? &knownInfo : nullptr,
                          std::move(index));
            buffer.assign(buffer.size(), '#');  // the caller's buffer is used for the next name
        }
        describer.End();
        EXPECT_TRUE(describer.Helped());
        ASSERT_EQ(seen.size(), expected.size());
        for (size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], expected[i]) << "entry " << i;
    }
}

// The listings themselves: for masks and patterns that stat every file, only links, or nothing,
// the entries and their order are those of one thread, read from the folder and from the
// names kept of it. Run by an unprivileged user, so that the closed folder stays closed.
TEST_F(DescribedEntriesTest, ListingsGiveTheEntriesOfOneThreadInItsOrder) {
    struct Row {
        const char* pattern;
        unsigned mask;
    } rows[] = {
        {"*.exe", 0x002F},  // the file list with "exe only": every file stat'ed
        {"*.exe", 0x0027},
        {"t*.exe", 0x0025},
        {"*.*", 0x8001},    // read-only files alone: every file stat'ed for its mark
        {"*.*", 0x002F},    // the file list: links stat'ed
        {"*.*", 0x8014},    // the directory list
        {"*.*", 0x8004},
        {"*.txt", 0x0010},
    };
    plat::testing::AsUnprivilegedUser([&] {
        usleep(150 * 1000);  // the folder's times settle, so that its names are kept
        for (const Row& row : rows) {
            SCOPED_TRACE(::testing::Message() << row.pattern << std::hex << " mask 0x" << row.mask);
            const std::string pattern = std::string("C:\\many\\") + row.pattern;
            Strings expected;
            {
                PlanScope serial(kSerial);
                plat::dos::LastDirectory().Clear();
                expected = ListInOrder(pattern, row.mask);
            }
            ASSERT_FALSE(expected.empty());
            for (const PlanRow& plan : kHelpedPlans) {
                SCOPED_TRACE(plan.what);
                PlanScope scope(plan.plan);
                plat::dos::LastDirectory().Clear();
                EXPECT_EQ(ListInOrder(pattern, row.mask), expected) << "read from the folder";
                ASSERT_GT(plat::dos::LastDirectory().Count(), size_t(kEntries));
                EXPECT_EQ(ListInOrder(pattern, row.mask), expected) << "from the names kept";
            }
        }
        // What the listings agree on is right, too: links into the closed folder are described
        // by themselves, files no one may read are still programs or read-only as their modes say.
        PlanScope scope(plat::dos::DefaultPlan());
        const Strings systems = List("C:\\many\\*.*", 0x8004);
        EXPECT_EQ(std::count_if(systems.begin(), systems.end(),
                                [](const std::string& s) { return s.rfind("closed-link", 0) == 0; }),
                  kEntries / 16 + (kEntries % 16 > 9));
        const Strings programs = List("C:\\many\\*.exe", 0x002F);
        EXPECT_TRUE(std::binary_search(programs.begin(), programs.end(), "back/slash5"));
        EXPECT_TRUE(std::binary_search(programs.begin(), programs.end(), "tool-link7"));
        EXPECT_FALSE(std::binary_search(programs.begin(), programs.end(), "locked4"));
        EXPECT_FALSE(std::binary_search(programs.begin(), programs.end(), "pipe11"));
        EXPECT_FALSE(std::binary_search(programs.begin(), programs.end(), "closed-link9"));
        const Strings readOnly = List("C:\\many\\*.*", 0x8001);
        EXPECT_TRUE(std::binary_search(readOnly.begin(), readOnly.end(), "locked4"));
        EXPECT_FALSE(std::binary_search(readOnly.begin(), readOnly.end(), "dir12"));
    });
}

// The helpers of a listing are gone when it returns.
TEST_F(DescribedEntriesTest, ALargeListingLeavesNoThreadBehind) {
    PlanScope scope(DescribePlan{0, 4, 16});
    EXPECT_FALSE(List("C:\\many\\*.exe", 0x002F).empty());
    EXPECT_TRUE(HelpersGone());
}

}  // namespace

namespace {

// Entries that go between the read of a folder and their stat are left out, as one thread leaves
// them out. The folder is this process's own table of descriptors, whose times do not move when
// descriptors close: the names kept from a first listing still hold the closed ones, and the next
// listing stats them and finds them gone.
class VanishingEntriesTest : public ::testing::Test {
protected:
    static constexpr int kFirst = 1000, kCount = 3000;

    void SetUp() override {
        rlimit limit;
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
        saved_ = limit;
        if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < rlim_t(kFirst + kCount))
            GTEST_SKIP() << "the process may not have descriptors up to " << kFirst + kCount;
        limit.rlim_cur = kFirst + kCount;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
        char file[] = "/tmp/ruvex-fds-XXXXXX";
        int plain = mkstemp(file);
        ASSERT_GE(plain, 0);
        ASSERT_EQ(fchmod(plain, 0755), 0);  // a program
        unlink(file);
        int pipes[2];
        ASSERT_EQ(pipe(pipes), 0);
        close(pipes[1]);
        sources_ = {plain, open("/dev/null", O_RDONLY), pipes[0], open("/tmp", O_RDONLY | O_DIRECTORY)};
        std::string error;
        ASSERT_TRUE(plat::dos::Init("C=/;D=/proc/" + std::to_string(getpid()) + "/fd", &error)) << error;
    }
    void TearDown() override {
        for (int i = 0; i < kCount; ++i) close(kFirst + i);
        for (int fd : sources_) close(fd);
        setrlimit(RLIMIT_NOFILE, &saved_);
        plat::dos::Reset();
    }

    // Opens the descriptors of ours that are not open: a program, a device, a pipe and a
    // directory, one after the other.
    void Reopen() const {
        for (int i = 0; i < kCount; ++i) {
            if (fcntl(kFirst + i, F_GETFD) >= 0) continue;
            ASSERT_EQ(fcntl(sources_[i % 4], F_DUPFD_CLOEXEC, kFirst + i), kFirst + i);
        }
    }

    static bool Closes(int i) { return i / 4 % 2 == 1; }

    rlimit saved_{};
    std::vector<int> sources_;
};

TEST_F(VanishingEntriesTest, EntriesGoneBeforeTheirStatAreLeftOutAsOneThreadLeavesThemOut) {
    struct Row {
        const char* pattern;
        unsigned mask;
    } rows[] = {{"D:\\*.*", 0x002F}, {"D:\\*.exe", 0x002F}, {"D:\\*.*", 0x8014}};
    struct stat st;
    ASSERT_EQ(stat(("/proc/" + std::to_string(getpid()) + "/fd").c_str(), &st), 0);
    usleep(150 * 1000);  // the folder's times settle, so that its names are kept
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.pattern << std::hex << " mask 0x" << row.mask);
        ASSERT_NO_FATAL_FAILURE(Reopen());
        plat::dos::LastDirectory().Clear();
        const Strings before = ListInOrder(row.pattern, row.mask);
        // Every other four descriptors of ours close, one of each kind; the names kept still hold them.
        for (int i = 0; i < kCount; ++i)
            if (Closes(i)) close(kFirst + i);
        std::set<std::string> kept;
        plat::dos::LastDirectory().ForEach(
            [&kept](std::string_view name, unsigned char, bool, plat::kernel::TextRef) { kept.emplace(name); });
        ASSERT_TRUE(kept.count(std::to_string(kFirst + 4))) << "the names were not kept";
        Strings expected;
        {
            PlanScope serial(kSerial);
            expected = ListInOrder(row.pattern, row.mask);
        }
        for (const PlanRow& plan : kHelpedPlans) {
            SCOPED_TRACE(plan.what);
            PlanScope scope(plan.plan);
            EXPECT_EQ(ListInOrder(row.pattern, row.mask), expected);
        }
        // What one thread left out is exactly what went.
        const std::set<std::string> listed(expected.begin(), expected.end());
        size_t stayed = 0, went = 0;
        for (const std::string& name : before) {
            // Descriptors of directories are listed as "[n]".
            const int fd = std::atoi(name.c_str() + (name[0] == '['));
            if (fd < kFirst) continue;
            const bool closed = Closes(fd - kFirst);
            EXPECT_EQ(listed.count(name), closed ? 0u : 1u) << name;
            ++(closed ? went : stayed);
        }
        EXPECT_GT(went, 100u);
        EXPECT_GT(stayed, 100u);
    }
}

}  // namespace
