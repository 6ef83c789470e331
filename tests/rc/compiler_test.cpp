// The compiler end to end: the dialog's binary layout, reading and checking the named files,
// the emitted table, and writing only what changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "../res/image_builder.h"
#include "rc/compiler.h"
#include "rc/dialog_binary.h"

namespace {

namespace fs = std::filesystem;
using fixture::Bytes;

// The whole template is compared byte for byte, so a field of the wrong width or in the wrong
// place shifts everything after it. Numbers are stored low byte first and strings end in a NUL.
TEST(DialogBinary, LayoutOfHeaderAndItems) {
    rc::Dialog dialog;
    dialog.style = 0x80C00080;
    dialog.x = 70;
    dialog.y = 45;
    dialog.cx = 113;
    // A negative size must survive as a 16-bit two's complement word: -2 is 0xFFFE, stored as
    // 0xFE, 0xFF.
    dialog.cy = -2;
    dialog.caption = "Hi";
    dialog.menu = "M";
    // The item's bytes come in another order than this initialiser: box, id, style, class, text,
    // then a zero byte. A class atom such as 0x80 takes one byte.
    dialog.controls.push_back({"&Ok", 1, {0x80, ""}, 0x50000000, 29, 27, 55, 14});
    // With atom 0 the class is written by name, "Cls" and its NUL. The id -1 becomes the word
    // 0xFFFF.
    dialog.controls.push_back({"Q", -1, {0, "Cls"}, 0x50000003, 4, 6, 16, 16});
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(rc::CompileDialog(dialog, &bytes, &error));
    const std::vector<uint8_t> expected = {
        0x80, 0x00, 0xC0, 0x80,  // style
        2,                       // item count
        70, 0, 45, 0, 113, 0, 0xFE, 0xFF,
        'M', 0,                  // menu
        0,                       // class: the dialog class
        'H', 'i', 0,             // caption
        29, 0, 27, 0, 55, 0, 14, 0, 1, 0, 0x00, 0x00, 0x00, 0x50, 0x80, '&', 'O', 'k', 0, 0,
        4, 0, 6, 0, 16, 0, 16, 0, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x50, 'C', 'l', 's', 0, 'Q', 0, 0,
    };
    EXPECT_EQ(bytes, expected);

    // The font follows the caption when DS_SETFONT is set.
    dialog.style |= 0x40;
    dialog.fontSize = 8;
    dialog.fontFace = "F";
    dialog.controls.clear();
    ASSERT_TRUE(rc::CompileDialog(dialog, &bytes, &error));
    // With the controls cleared nothing follows the font, so the last four bytes are the size as a
    // word (8, 0) and the face with its NUL.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{8, 0, 'F', 0}));
}

// A scratch folder with a copy of the sample script and tiny pictures for it.
class CompilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("ruvex_rc_test_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that died before TearDown may have left a folder of the same name.
        // Nothing happens when there is none.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "art");
        fs::copy_file(fs::path(RUVEX_SOURCE_DIR) / "tests/rc/sample.rc", Script());
        fixture::Picture p{2, 2, 4, false, fixture::StandardPalette(), {1, 2, 3, 4}};
        // 32 x 32 makes 1024 pixels, all of palette index 1, under a mask of zeros, which is fully
        // opaque.
        fixture::MaskedPicture m{{32, 32, 4, false, fixture::StandardPalette(), std::vector<uint32_t>(1024, 1)},
                                 std::vector<uint32_t>(1024, 0)};
        fixture::MaskedPicture c{{32, 32, 1, false, {0, 0xFFFFFF}, std::vector<uint32_t>(1024, 1)},
                                 std::vector<uint32_t>(1024, 0)};
        Write("art/tiny.bmp", fixture::Bmp(p));
        Write("art/tiny.ico", fixture::IconFile(1, {m}));
        Write("art/tiny.cur", fixture::IconFile(2, {c}));
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Script() const { return (dir_ / "sample.rc").string(); }
    void Write(const std::string& name, const Bytes& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the compiler opens the file.
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    std::string CompileError() {
        rc::Compilation result;
        rc::Diagnostic error;
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and this
        // function returns a string.
        EXPECT_FALSE(rc::CompileScript(Script(), &result, &error));
        return error.Format();
    }

    fs::path dir_;
};

TEST_F(CompilerTest, EmitsEveryResourceWithItsTypeAndBytes) {
    rc::Compilation result;
    rc::Diagnostic error;
    ASSERT_TRUE(rc::CompileScript(Script(), &result, &error)) << error.Format();
    const std::string& out = result.source;
    EXPECT_NE(out.find("#include \"resources/resource_table.h\""), std::string::npos);
    // The size is that of the whole file: 14 bytes of file header, 40 of info header, 16 * 4 of
    // colour table and 2 rows of 4, which is 126.
    EXPECT_NE(out.find("{plat::res::ResourceType::Bitmap, \"Tiny\", kData0, 126},"), std::string::npos) << out;
    EXPECT_NE(out.find("{plat::res::ResourceType::GroupIcon, \"Logo\", kData1,"), std::string::npos);
    EXPECT_NE(out.find("{plat::res::ResourceType::GroupCursor, \"Pointer\", kData2,"), std::string::npos);
    EXPECT_NE(out.find("{plat::res::ResourceType::Dialog, \"Box\", kData3,"), std::string::npos);
    EXPECT_NE(out.find("{plat::res::ResourceType::Dialog, \"Plain\", kData4,"), std::string::npos);
    EXPECT_NE(out.find("const plat::res::ResourceTable& RuvexResources()"), std::string::npos);
    // Three files and two dialogs make five entries.
    EXPECT_NE(out.find("kEntries, 5}"), std::string::npos);
    EXPECT_NE(out.find("0x42, 0x4D,"), std::string::npos);  // the bitmap file's own "BM"
    // The script and its three pictures. Dialogs add nothing here, since their text is in the
    // script itself.
    ASSERT_EQ(result.dependencies.size(), 4u);
    EXPECT_EQ(result.dependencies[0], Script());
    EXPECT_EQ(fs::path(result.dependencies[1]), dir_ / "art/tiny.bmp");
}

// The steps build on each other: each one damages the same folder further, so their order matters.
TEST_F(CompilerTest, MissingAndMalformedFilesNameTheStatement) {
    fs::remove(dir_ / "art/tiny.ico");
    EXPECT_EQ(CompileError(), Script() + ":4:16: cannot read art/tiny.ico");

    // On some systems a directory can be opened like a file and fails only when read. It must give
    // the same message as a missing file.
    fs::create_directory(dir_ / "art/tiny.ico");
    EXPECT_EQ(CompileError(), Script() + ":4:16: cannot read art/tiny.ico");
    fs::remove(dir_ / "art/tiny.ico");

    Write("art/tiny.ico", fixture::Bmp({2, 2, 4, false, fixture::StandardPalette(), {1, 2, 3, 4}}));
    EXPECT_EQ(CompileError(), Script() + ":4:16: art/tiny.ico: not an icon file (bad directory header)");

    // The icon is still wrong from the step before, yet the bitmap is reported, because its
    // statement comes earlier in the script.
    Write("art/tiny.bmp", {'B', 'M', 1, 2});
    EXPECT_EQ(CompileError(), Script() + ":3:16: art/tiny.bmp: not a bitmap file (it does not start with \"BM\")");

    // Without a script there is no statement to point at, so the message has no line or column.
    fs::remove(Script());
    EXPECT_EQ(CompileError(), Script() + ": cannot read the script");
}

TEST_F(CompilerTest, WritesOnlyWhatChanged) {
    std::string out = (dir_ / "gen/out.cpp").string();
    std::string error;
    // The folder gen does not exist yet, so the first write also has to create it.
    ASSERT_TRUE(rc::WriteIfChanged(out, "one", &error)) << error;
    auto stamp = fs::last_write_time(out);
    // Moving the time back an hour makes a rewrite visible even where file times are coarse.
    fs::last_write_time(out, stamp - std::chrono::hours(1));
    // Read back rather than computed, as the file system may round the time it was given.
    stamp = fs::last_write_time(out);
    ASSERT_TRUE(rc::WriteIfChanged(out, "one", &error));
    EXPECT_EQ(fs::last_write_time(out), stamp);
    ASSERT_TRUE(rc::WriteIfChanged(out, "two", &error));
    EXPECT_NE(fs::last_write_time(out), stamp);
    std::string text;
    ASSERT_TRUE(rc::ReadFile(out, &text));
    EXPECT_EQ(text, "two");
}

TEST(Depfile, EscapesBlanks) {
    // In a make rule a blank in a name needs a backslash and a dollar sign is doubled. Each
    // dependency stands on its own continued line.
    EXPECT_EQ(rc::DepfileText("o.cpp", {"a b.rc", "x$y"}), "o.cpp: \\\n  a\\ b.rc \\\n  x$$y\n");
}

}  // namespace
