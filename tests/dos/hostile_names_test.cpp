// Host names that DOS text would read otherwise (drive prefixes, wildcards, dots, blanks, a host
// backslash, bytes that are not UTF-8, the spellings' own characters, 255 bytes), each beside
// decoys that a wrong reading of its listed text would reach. Every service that takes a listed
// name gets it: find-first as a file, WinExec as a program, the directory change (relative, and
// as the full path the program builds) as a directory; and each gets it again once the entry has
// gone, which must then be reported gone.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dos_tree.h"
#include "win16.h"

namespace {

using Strings = std::vector<std::string>;

// The DOS spellings (names.h).
const std::string kColon = "\xEA\x9E\x89";  // U+A789 for ':'
const std::string kStar = "\xCB\x9F";       // U+02DF for '*'
const std::string kQuery = "\xCA\x94";      // U+0294 for '?'
const std::string kQuote = "\xE2\x80\x9B";  // U+201B before a host name's own U+A789, U+02DF, U+0294, U+201B

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

bool WaitFor(const std::string& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!Exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct Row {
    std::string host;    // the entry's host name in C:\list
    std::string listed;  // its text in the listing, which every service is handed
    Strings decoys;      // entries (below the tree) that a wrong reading of the text reaches
};

// Drive C is the tree's "c", current directory C:\list; D is "d". Each row gets a fresh
// C:\list with its decoys, as programs beside a program and as directories beside a directory.
class HostileNameTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        for (const char* dir : {"c", "c/list", "d", "out"}) MakeDir(dir);
        Map("C=c;D=d", "c/list");
    }

    // Empties C:\list, the drives' roots and the markers, keeping the tree's folders.
    void Clear() {
        ASSERT_TRUE(DosSetCurrentDirectory("C:\\"));
        for (const char* dir : {"c", "d", "out"})
            for (const auto& entry : std::filesystem::directory_iterator(Path(dir)))
                std::filesystem::remove_all(entry.path());
        MakeDir("c/list");
        ASSERT_TRUE(DosSetCurrentDirectory("C:\\list"));
    }

    // A program that leaves the marker out/<marker> holding its arguments, in a file of size
    // bytes (so that find-first's size tells the files apart).
    void Program(const std::string& relative, const std::string& marker, size_t size) const {
        const std::string out = Path("out/" + marker);
        std::string text = "#!/bin/sh\necho \"$@\" > '" + out + ".tmp' && mv '" + out + ".tmp' '" + out + "'\n#";
        ASSERT_LT(text.size(), size);
        text.resize(size - 1, 'x');
        text += '\n';
        std::ofstream(Path(relative), std::ios::binary) << text;
        ASSERT_EQ(chmod(Path(relative).c_str(), 0755), 0) << relative;
    }

    // The decoys of a row, made where their paths lead: as directories, or as programs that
    // leave the markers decoy0, decoy1 ...
    void MakeDecoys(const Row& row, bool directories) {
        for (size_t i = 0; i < row.decoys.size(); ++i) {
            const std::string& decoy = row.decoys[i];
            std::filesystem::create_directories(std::filesystem::path(Path(decoy)).parent_path());
            if (directories)
                std::filesystem::create_directories(Path(decoy));
            else
                Program(decoy, "decoy" + std::to_string(i), 2000 + i);
        }
    }

    static Strings Markers(const std::string& folder) {
        Strings names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool Listed(const std::string& text, unsigned mask) {
        Strings entries = List("C:\\list\\*.*", mask);
        return std::count(entries.begin(), entries.end(), text) == 1;
    }

    // The row's entry as a program: found with its own size, started itself; once deleted,
    // found nowhere and started nowhere.
    void CheckProgram(const Row& row) {
        Clear();
        MakeDecoys(row, false);
        const std::string entry = "c/list/" + row.host;
        Program(entry, "entry", 1000);
        EXPECT_TRUE(Listed(row.listed, 0x0037)) << "not listed by that text";
        DOSFINDDATA found = {};
        EXPECT_TRUE(DosFindFirst(row.listed.c_str(), 0x3F, &found));
        EXPECT_EQ(std::string(found.name), row.listed);
        EXPECT_EQ(found.size, 1000);
        EXPECT_EQ(found.attrib & _A_SUBDIR, 0);
        EXPECT_GE(WinExec(row.listed.c_str(), SW_SHOWNORMAL), 33u);
        EXPECT_TRUE(WaitFor(Path("out/entry"))) << "the program did not start";
        ASSERT_EQ(unlink(Path(entry).c_str()), 0);
        EXPECT_FALSE(DosFindFirst(row.listed.c_str(), 0x3F, &found)) << "found " << found.name;
        // (A name with a blank between two words that has gone reads as a command line, see
        // ANameWithBlanksIsOneNameWhileItIsThere; no row has a decoy for that reading.)
        EXPECT_EQ(WinExec(row.listed.c_str(), SW_SHOWNORMAL), 2u);
        EXPECT_EQ(Markers(Path("out")), Strings{"entry"}) << "a decoy ran";
    }

    // The row's entry as a directory: entered by its listed text and by the full path, found as
    // a directory; once removed, never entered.
    void CheckDirectory(const Row& row) {
        Clear();
        MakeDecoys(row, true);
        const std::string entry = "c/list/" + row.host;
        MakeDir(entry);
        EXPECT_TRUE(Listed("[" + row.listed + "]", 0x0037)) << "not listed by that text";
        DOSFINDDATA found = {};
        EXPECT_TRUE(DosFindFirst(row.listed.c_str(), 0x3F, &found));
        EXPECT_EQ(found.attrib, _A_SUBDIR | (row.host[0] == '.' ? _A_HIDDEN : 0));
        const std::string full = "C:\\list\\" + row.listed;
        for (const std::string& path : {row.listed, full}) {
            SCOPED_TRACE("entering " + path);
            EXPECT_TRUE(DosSetCurrentDirectory(path.c_str()));
            EXPECT_EQ(CurrentDirectory(), full);
            EXPECT_EQ(HostDirectory(), Path(entry));
            ASSERT_TRUE(DosSetCurrentDirectory("C:\\list"));
        }
        ASSERT_EQ(rmdir(Path(entry).c_str()), 0);
        for (const std::string& path : {row.listed, full}) {
            SCOPED_TRACE("entering " + path + " once it has gone");
            EXPECT_FALSE(DosSetCurrentDirectory(path.c_str()));
            EXPECT_EQ(CurrentDirectory(), "C:\\list");
            EXPECT_EQ(HostDirectory(), Path("c/list"));
        }
        EXPECT_FALSE(DosFindFirst(row.listed.c_str(), 0x3F, &found)) << "found " << found.name;
    }
};

TEST_F(HostileNameTest, EveryListedNameLeadsToItsEntryAndNothingElse) {
    const Row rows[] = {
        // Drive prefixes: never the current directory of C, nor drive D, nor a drive's root.
        {"c:decoy", "c" + kColon + "decoy", {"c/list/decoy"}},
        {"d:zz", "d" + kColon + "zz", {"d/zz"}},
        {"C:", "C" + kColon, {}},
        {"c:\\decoy", "c" + kColon + "/decoy", {"c/decoy"}},
        {"q:x", "q" + kColon + "x", {"c/list/x"}},  // no drive Q
        {"12:30 notes", "12" + kColon + "30 notes", {"c/list/12", "c/list/30 notes"}},
        // Dots: never the directory itself or its parent; DOS would drop a final dot.
        {"c:.", "c" + kColon + ".", {}},
        {"c:..", "c" + kColon + "..", {}},
        {"...", "...", {}},
        {". ", ". ", {}},
        {".hidden", ".hidden", {}},
        {"a.", "a.", {"c/list/a"}},
        {"a..", "a..", {"c/list/a", "c/list/a."}},
        // Wildcards: never a pattern, so never another entry that the name would match.
        {"a*b", "a" + kStar + "b", {"c/list/axb"}},
        {"*", kStar, {"c/list/x"}},
        {"?", kQuery, {"c/list/y"}},
        {"*.*", kStar + "." + kStar, {"c/list/any.txt"}},
        {"a?", "a" + kQuery, {"c/list/ab"}},
        {"*.exe", kStar + ".exe", {"c/list/run.exe", "c/list/prog"}},
        // Blanks: kept as they are, never trimmed or split for a lookup.
        {" ", " ", {}},
        {" lead", " lead", {"c/list/lead"}},
        {"trail ", "trail ", {"c/list/trail"}},
        {"tab\tin", "tab\tin", {"c/list/tabin", "c/list/tab in"}},
        // A host backslash: never a path.
        {"back\\slash", "back/slash", {"c/list/back/slash"}},
        {"\\", "/", {}},
        {"c:\\", "c" + kColon + "/", {}},
        // Bytes that are not UTF-8, also cut-off pieces of the spellings right before them.
        {"caf\xe9", "caf\xe9", {"c/list/caf"}},
        {"\xff\xfe", "\xff\xfe", {}},
        {"\xEA\x9E:", "\xEA\x9E" + kColon, {"c/list/\xEA\x9E"}},
        {"\xE2\x80*", "\xE2\x80" + kStar, {"c/list/\xE2\x80x"}},
        {"\x9B?\x89", "\x9B" + kQuery + "\x89", {"c/list/\x9Bx\x89"}},
        // The spellings' own characters in a host name are quoted, never read as the spelling.
        {"c" + kColon + "decoy", "c" + kQuote + kColon + "decoy", {"c/list/c:decoy", "c/list/decoy"}},
        {"a" + kStar + "b", "a" + kQuote + kStar + "b", {"c/list/a*b", "c/list/axb"}},
        {kQuery, kQuote + kQuery, {"c/list/?", "c/list/x"}},
        {kQuote + kStar, kQuote + kQuote + kQuote + kStar, {"c/list/" + kQuote + "*", "c/list/*"}},
        {kQuote + "x", kQuote + kQuote + "x", {"c/list/x"}},
        // 255-byte names, also ones whose text is two and three times as long.
        {std::string(255, 'n'), std::string(255, 'n'), {"c/list/" + std::string(254, 'n')}},
        {std::string(255, ':'), Repeat(kColon, 255), {"c/list/" + std::string(254, ':')}},
        {std::string(255, '*'), Repeat(kStar, 255), {"c/list/x"}},
        {std::string(254, 'n') + "?", std::string(254, 'n') + kQuery, {"c/list/" + std::string(254, 'n') + "x"}},
        {Repeat(kColon, 85), Repeat(kQuote + kColon, 85), {"c/list/" + std::string(85, ':')}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("host name \"" + row.host.substr(0, 40) + "\" (" + std::to_string(row.host.size()) + " bytes)");
        CheckProgram(row);
        CheckDirectory(row);
    }
}

// A name with blanks is one name while it is there. Once it has gone, WinExec reads the text as
// the command line that it also is: a blank there separates a program from its arguments.
TEST_F(HostileNameTest, ANameWithBlanksIsOneNameWhileItIsThere) {
    Program("c/list/two words", "entry", 1000);
    Program("c/list/two", "two", 1001);
    DOSFINDDATA found;
    ASSERT_TRUE(DosFindFirst("two words", 0x3F, &found));
    EXPECT_EQ(found.size, 1000);
    EXPECT_GE(WinExec("two words", SW_SHOWNORMAL), 33u);
    ASSERT_TRUE(WaitFor(Path("out/entry")));
    EXPECT_EQ(Markers(Path("out")), Strings{"entry"});
    ASSERT_EQ(unlink(Path("c/list/two words").c_str()), 0);
    EXPECT_FALSE(DosFindFirst("two words", 0x3F, &found));
    EXPECT_GE(WinExec("two words", SW_SHOWNORMAL), 33u);
    ASSERT_TRUE(WaitFor(Path("out/two")));
    std::ifstream arguments(Path("out/two"));
    std::string line;
    std::getline(arguments, line);
    EXPECT_EQ(line, "words");
}

}  // namespace
