// The platform's settings and the drive map as start-up reads them: each bad value gives one line
// that names what is wrong, never the whole of a huge value; a drive folder that is missing or no
// folder gives a warning and the program runs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/quoted.h"
#include "dos/dos.h"
#include "runtime/settings.h"

namespace plat {
namespace {

// Feeds text settings and drive maps to the parsers and checks both the verdict and the wording of
// the message. The settings tests fill one shared map, which ParseSettings reads through Lookup in
// place of the real environment, so a test must set the map before it parses. The drive tests work
// on a temporary folder that the fixture builds and removes. Rejected input has to yield one line
// under 200 bytes that names the culprit, even when the value is 100000 bytes long.
std::map<std::string, std::string> values;
// An absent name gives null and an empty value gives "", so a test can tell unset from empty. The
// pointer belongs to the map entry and is good only until values changes.
const char* Lookup(const char* name) {
    auto it = values.find(name);
    return it == values.end() ? nullptr : it->second.c_str();
}

bool OneLine(const std::string& text) { return text.find('\n') == std::string::npos; }

TEST(Settings, EachBadValueGivesOneLineNamingWhatIsWrong) {
    const std::string huge(100000, '9');
    // The size limit is tight: 9000x8000 at 4 bytes a pixel is 288000000 bytes, over the 268435456
    // of 256 MB. 40000x500 has fewer pixels than the accepted 8192x8192 and is still refused, so
    // the pixel count alone does not decide. The huge screen value counts 100000 + 1 + 100000 =
    // 200001 bytes. "Seamless" fails because names match by case.
    const struct {
        const char* name;
        std::string value;
        const char* says;  // a part of the one line
    } rows[] = {
        {"RUVEX_SCREEN", "639x480", "smaller than 640x480"},
        {"RUVEX_SCREEN", "640x479", "smaller than 640x480"},
        {"RUVEX_SCREEN", "9000x8000", "more than 256 MB"},
        {"RUVEX_SCREEN", "40000x500", "more than 256 MB"},
        {"RUVEX_SCREEN", "800by600", "must be WIDTHxHEIGHT"},
        {"RUVEX_SCREEN", huge + "x" + huge, "(200001 bytes)"},
        {"RUVEX_SCALE", "0", "from 1 to 16"},
        {"RUVEX_SCALE", "17", "from 1 to 16"},
        {"RUVEX_SCALE", "2\n3", "\"2\\n3\""},
        {"RUVEX_VIDEO", "x11", "sdl or headless"},
        {"RUVEX_VIDEO", huge, "(100000 bytes)"},
        {"RUVEX_DESKTOP", "window", "seamless or screen"},
        {"RUVEX_DESKTOP", "Seamless", "seamless or screen"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.name) + "=" + row.value.substr(0, 40));
        // Replaces the whole map, so a bad value from the row before cannot cause this row's
        // error.
        values = {{row.name, row.value}};
        Settings settings;
        std::string error;
        EXPECT_FALSE(ParseSettings(Lookup, &settings, &error));
        EXPECT_NE(error.find(row.name), std::string::npos) << error;
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
        EXPECT_TRUE(OneLine(error));
        EXPECT_LT(error.size(), 200u);
    }
}

TEST(Settings, TheScreensAtTheBoundsAreTaken) {
    // 8192x8192 and 16384x4096 are both 67108864 pixels, which at 4 bytes each is exactly 256 MB:
    // the limit itself is allowed.
    for (const char* screen : {"640x480", "8192x8192", "16384x4096"}) {
        values = {{"RUVEX_SCREEN", screen}};
        Settings settings;
        std::string error;
        EXPECT_TRUE(ParseSettings(Lookup, &settings, &error)) << screen << ": " << error;
    }
}

TEST(Settings, TheDesktopIsLeftToTheHostUnlessNamed) {
    const struct {
        const char* value;
        Settings::Desktop desktop;
    } rows[] = {{nullptr, Settings::Desktop::Default},
                {"", Settings::Desktop::Default},
                {"seamless", Settings::Desktop::Seamless},
                {"screen", Settings::Desktop::Screen}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value ? row.value : "unset");
        values.clear();
        // A null row leaves the name out of the map, while "" stores an empty value; both must end
        // as Default.
        if (row.value) values["RUVEX_DESKTOP"] = row.value;
        Settings settings;
        std::string error;
        ASSERT_TRUE(ParseSettings(Lookup, &settings, &error)) << error;
        EXPECT_EQ(settings.desktop, row.desktop);
    }
}

TEST(Quoted, KeepsMessagesOnOneLineAndShort) {
    EXPECT_EQ(Quoted("C=/"), "\"C=/\"");
    EXPECT_EQ(Quoted("a\"b\\c\td\n\x01"), "\"a\\\"b\\\\c\\td\\n\\x01\"");
    // The limit counts the bytes kept, not the quotes or dots, and the size in brackets is that of
    // the whole text. In the UTF-8 case below, a cut at 3 would split the letter in bytes 3 and 4,
    // so only 2 bytes stay.
    EXPECT_EQ(Quoted(std::string(10, 'x'), 4), "\"xxxx...\" (10 bytes)");
    // Never inside a UTF-8 sequence: "\xC3\xA9" is one letter.
    EXPECT_EQ(Quoted("ab\xC3\xA9z", 3), "\"ab...\" (5 bytes)");
}

class DriveMapCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/ruvex-drives-XXXXXX";
        root = mkdtemp(pattern);
        std::filesystem::create_directory(root + "/folder");
        // The temporary stream closes at the end of the statement, so the file exists in full
        // before a test looks at it.
        std::ofstream(root + "/file") << "x";
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::string root;
};

TEST_F(DriveMapCheck, MissingFoldersAndFilesAreWarnedAboutAndTheMapStands) {
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(dos::CheckDriveMap("C=" + root + "/folder;D=" + root + "/missing;E=" + root + "/file",
                                   &error, &warnings))
        << error;
    // C: is a real folder and adds nothing; the other two warnings come in the order of the map.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("drive D: does not exist"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("drive E: is not a folder"), std::string::npos) << warnings[1];
    // A long folder is named short.
    warnings.clear();
    ASSERT_TRUE(dos::CheckDriveMap("C=/" + std::string(100000, 'a'), &error, &warnings));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_LT(warnings[0].size(), 200u);
    EXPECT_NE(warnings[0].find("(100001 bytes)"), std::string::npos) << warnings[0];
}

TEST_F(DriveMapCheck, ABadMapIsOneShortLine) {
    const std::string huge(100000, 'a');
    // "c" after "C" counts as the same drive, so letters are compared without case. A lone ";"
    // holds only empty entries and is refused for mapping nothing.
    const struct {
        std::string map;
        const char* says;
    } rows[] = {
        {"C=/\nD=/tmp", "line break"},
        {"C=relative", "not an absolute path"},
        {"C/", "is not LETTER=FOLDER"},
        {"C=/;c=/tmp", "mapped twice"},
        {"C" + huge, "(100001 bytes)"},
        {";", "no drive"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.map.substr(0, 40));
        std::string error;
        std::vector<std::string> warnings;
        EXPECT_FALSE(dos::CheckDriveMap(row.map, &error, &warnings));
        EXPECT_NE(error.find(row.says), std::string::npos) << error;
        EXPECT_TRUE(OneLine(error));
        EXPECT_LT(error.size(), 200u);
    }
}

}  // namespace
}  // namespace plat
