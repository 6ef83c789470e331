// Running a program as the executable does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/host.h"
#include "gdi/gdi.h"
#include "runtime/runtime.h"
#include "runtime/settings.h"
#include "runtime/usage.h"

namespace plat {
namespace {

int ReturnSeven(HINSTANCE, HINSTANCE, LPSTR, int) { return 7; }

// However the program ends, the host is closed and its backend uninstalled before RunProgram
// returns: a backend left installed would be torn down by a static destructor after main, in
// whatever state the host's library is by then. No thread it started is left either (the one
// that reads the font configuration would still read the environment, which the caller, here the
// test, goes on to change).
TEST(RunProgram, ReturnsTheProgramsStatusAndLeavesNoBackendInstalled) {
    struct Row {
        const char* drives;
        int status;
    };
    for (Row row : {Row{"", 7}, Row{"no drive map", 1}}) {
        SCOPED_TRACE(std::string("RUVEX_DRIVES=") + row.drives);
        setenv("RUVEX_VIDEO", "headless", 1);
        setenv("RUVEX_DRIVES", row.drives, 1);
        const res::ResourceTable none{nullptr, 0};
        char name[] = "ruvex";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(RunProgram(ReturnSeven, none, 1, argv), row.status);
        EXPECT_FALSE(host::Installed());
        EXPECT_FALSE(gdi::FontPreparationPending());
        unsetenv("RUVEX_DRIVES");
        unsetenv("RUVEX_VIDEO");
    }
}

// RUVEX_SCREENSHOT is checked with the other settings: a file that cannot be written ends the
// program before it starts, with one line and status 1; one that can is written at once.
TEST(RunProgram, AScreenshotFileThatCannotBeWrittenEndsItAtTheStart) {
    const std::string dir = ::testing::TempDir() + "/screenshot-setting";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/folder");
    std::ofstream(dir + "/file.txt") << "x";
    const struct {
        std::string path;
        int status;
        std::string says;  // what its one line says, after the path
    } rows[] = {
        {dir + "/missing/shot.png", 1, "the folder \"" + dir + "/missing\" does not exist"},
        {dir + "/file.txt/shot.png", 1, "\"" + dir + "/file.txt\" is not a folder"},
        {dir + "/folder", 1, "it is a folder"},
        {dir + "/folder/shot.png", 7, ""},
    };
    setenv("RUVEX_VIDEO", "headless", 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        setenv("RUVEX_SCREENSHOT", row.path.c_str(), 1);
        const res::ResourceTable none{nullptr, 0};
        char name[] = "ruvex";
        char* argv[] = {name, nullptr};
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunProgram(ReturnSeven, none, 1, argv), row.status);
        const std::string err = ::testing::internal::GetCapturedStderr();
        if (row.status == 1) {
            EXPECT_EQ(err, "ruvex: RUVEX_SCREENSHOT \"" + row.path + "\" cannot be written: " + row.says + "\n");
        } else {
            EXPECT_EQ(err, "");
            EXPECT_TRUE(std::filesystem::is_regular_file(row.path));
        }
    }
    unsetenv("RUVEX_SCREENSHOT");
    unsetenv("RUVEX_VIDEO");
    std::filesystem::remove_all(dir);
}

std::optional<std::string> AnswerFor(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return CommandLineAnswer(int(args.size()), argv.data());
}

// --help and --version answer wherever they stand, the first one wins, and a "--" ends the
// search; nothing else (a near miss included) keeps the program from running.
TEST(CommandLine, HelpAndVersionAreAnsweredAndEveryOtherArgumentIsLeftAlone) {
    const std::string help = AnswerFor({"ruvex", "--help"}).value_or("");
    const std::string version = AnswerFor({"ruvex", "--version"}).value_or("");
    EXPECT_TRUE(std::regex_match(version, std::regex("ruvex [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version;
    const struct {
        std::vector<std::string> args;
        std::optional<std::string> answer;
    } rows[] = {
        {{"ruvex"}, std::nullopt},
        {{"ruvex", "file.txt", "-x"}, std::nullopt},
        {{"ruvex", "-help"}, std::nullopt},
        {{"ruvex", "--helps"}, std::nullopt},
        {{"ruvex", "--version=1"}, std::nullopt},
        {{"ruvex", "--", "--help"}, std::nullopt},
        {{"ruvex", "file.txt", "--version"}, version},
        {{"ruvex", "--version", "--help"}, version},
        {{"ruvex", "--help", "--version"}, help},
    };
    for (const auto& row : rows) {
        std::string line;
        for (const std::string& a : row.args) line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(AnswerFor(row.args), row.answer);
    }
}

// The help is one screen of a terminal (24 lines of 80 columns) and names every setting.
TEST(CommandLine, HelpIsOneScreenThatNamesEverySetting) {
    const std::string help = AnswerFor({"ruvex", "--help"}).value_or("");
    std::istringstream lines(help);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_LE(count, 24);
    // Every setting of the table, in its order, each with its default; every backend with what
    // it does. Read as one line with the wrapping taken out.
    std::string flat;
    for (char c : help)
        if (!((c == ' ' || c == '\n') && !flat.empty() && flat.back() == ' ')) flat += c == '\n' ? ' ' : c;
    size_t at = 0;
    for (const SettingEntry& setting : SettingEntries()) {
        at = flat.find(std::string(" ") + setting.name + " ", at);
        ASSERT_NE(at, std::string::npos) << setting.name;
        const size_t end = flat.find(" RUVEX_", at + 1);
        EXPECT_NE(flat.substr(at, end - at).find(std::string("(default: ") + setting.fallback + ")"), std::string::npos)
            << setting.name;
    }
    for (const BackendEntry& backend : Backends())
        EXPECT_NE(flat.find(std::string(backend.name) + " " + backend.description), std::string::npos)
            << backend.name;
}

// The answer comes before the settings are read: a setting that would end the program, or a
// missing display, does not stop it, and the program itself never runs.
TEST(RunProgram, AnswersHelpAndVersionWithoutRunningTheProgram) {
    setenv("RUVEX_VIDEO", "no such backend", 1);
    for (const char* arg : {"--help", "--version"}) {
        SCOPED_TRACE(arg);
        const res::ResourceTable none{nullptr, 0};
        char name[] = "ruvex";
        std::string option = arg;
        char* argv[] = {name, option.data(), nullptr};
        ::testing::internal::CaptureStdout();
        const int status = RunProgram(ReturnSeven, none, 2, argv);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, 0);
        EXPECT_EQ(out, AnswerFor({"ruvex", arg}).value_or("none"));
        EXPECT_FALSE(host::Installed());
    }
    unsetenv("RUVEX_VIDEO");
}

}  // namespace
}  // namespace plat
