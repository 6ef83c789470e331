// The dialog template's writer and reader agree on the layout; the count byte bounds the items.
#include <gtest/gtest.h>

#include "formats/dialog_template.h"

namespace {

using plat::formats::DialogItemTemplate;
using plat::formats::DialogTemplate;

TEST(DialogTemplate, ReadsBackWhatItWrites) {
    DialogTemplate dialog;
    dialog.style = 0x80C000C0;  // with DS_SETFONT, so the font travels after the caption
    dialog.x = -3;
    dialog.y = 4;
    dialog.cx = 200;
    dialog.cy = 90;
    dialog.menu = "Main";
    dialog.className = "Box";
    dialog.caption = "Say \"hi\"";
    dialog.fontSize = 8;
    dialog.fontFace = "Helv";
    DialogItemTemplate button{29, 27, 55, 14, 1, 0x50010001, 0x80, "BUTTON", "&Ok"};
    DialogItemTemplate list{-1, 2, 30, 40, -1, 0x50000003, 0, "MyList", ""};
    dialog.items = {button, list};

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::formats::WriteDialogTemplate(dialog, &bytes));
    DialogTemplate read;
    ASSERT_TRUE(plat::formats::ParseDialogTemplate(bytes.data(), bytes.size(), &read));
    EXPECT_EQ(plat::formats::DumpDialogTemplate(read), plat::formats::DumpDialogTemplate(dialog));
    EXPECT_EQ(read.items[0].classAtom, 0x80);
    EXPECT_EQ(read.items[1].classAtom, 0);
}

TEST(DialogTemplate, AtMost255Items) {
    DialogTemplate dialog;
    dialog.items.resize(255);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(plat::formats::WriteDialogTemplate(dialog, &bytes));
    DialogTemplate read;
    ASSERT_TRUE(plat::formats::ParseDialogTemplate(bytes.data(), bytes.size(), &read));
    EXPECT_EQ(read.items.size(), 255u);

    dialog.items.resize(256);
    bytes.clear();
    EXPECT_FALSE(plat::formats::WriteDialogTemplate(dialog, &bytes));
    EXPECT_TRUE(bytes.empty());
}

// The reader takes a class that begins with a byte from 0x80 for a class number, a menu name or
// text that begins with 0xFF for a number, and ends every string at a NUL: a dialog holding one
// of those is refused, never written to read back as another dialog.
TEST(DialogTemplate, NamesThatWouldReadBackAsOthersAreRefused) {
    struct Row {
        const char* what;
        void (*spoil)(DialogTemplate*);
        const char* problem;
    } rows[] = {
        {"class", [](DialogTemplate* d) { d->items[0].className = "\x90list"; },
         "the class name of control 1 begins with a byte above 127, which reads as a class number"},
        {"text", [](DialogTemplate* d) { d->items[0].text = "\xff\x01\x02"; },
         "the text of control 1 begins with the byte 0xFF, which reads as a number"},
        {"menu", [](DialogTemplate* d) { d->menu = "\xffM"; },
         "the menu name begins with the byte 0xFF, which reads as a number"},
        {"caption", [](DialogTemplate* d) { d->caption = std::string("a\0b", 3); },
         "a name or caption holds a NUL byte"},
        {"item text", [](DialogTemplate* d) { d->items[0].text = std::string("x\0", 2); },
         "the text or class of control 1 holds a NUL byte"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        DialogTemplate dialog;
        dialog.items = {DialogItemTemplate{0, 0, 1, 1, 1, 0, 0, "MyList", "ok"}};
        row.spoil(&dialog);
        std::string problem;
        EXPECT_FALSE(plat::formats::FitsDialogTemplate(dialog, &problem));
        EXPECT_EQ(problem, row.problem);
        std::vector<uint8_t> bytes;
        EXPECT_FALSE(plat::formats::WriteDialogTemplate(dialog, &bytes));
        EXPECT_TRUE(bytes.empty());
    }
    // A predefined class goes by its number, whatever its name says.
    DialogTemplate dialog;
    dialog.items = {DialogItemTemplate{0, 0, 1, 1, 1, 0, 0x80, "\x90", "ok"}};
    std::string problem;
    EXPECT_TRUE(plat::formats::FitsDialogTemplate(dialog, &problem)) << problem;
}

TEST(DialogTemplate, PredefinedClassesByNumber) {
    EXPECT_EQ(plat::formats::ClassAtom("Button"), 0x80);
    EXPECT_EQ(plat::formats::ClassAtom("combobox"), 0x85);
    EXPECT_EQ(plat::formats::ClassAtom("LISTBOXES"), 0);
    EXPECT_EQ(plat::formats::ClassAtom("LIST"), 0);
    EXPECT_STREQ(plat::formats::ClassAtomName(0x83), "LISTBOX");
    EXPECT_EQ(plat::formats::ClassAtomName(0x86), nullptr);
}

}  // namespace
