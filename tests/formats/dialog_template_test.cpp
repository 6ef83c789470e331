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

TEST(DialogTemplate, PredefinedClassesByNumber) {
    EXPECT_EQ(plat::formats::ClassAtom("Button"), 0x80);
    EXPECT_EQ(plat::formats::ClassAtom("combobox"), 0x85);
    EXPECT_EQ(plat::formats::ClassAtom("LISTBOXES"), 0);
    EXPECT_EQ(plat::formats::ClassAtom("LIST"), 0);
    EXPECT_STREQ(plat::formats::ClassAtomName(0x83), "LISTBOX");
    EXPECT_EQ(plat::formats::ClassAtomName(0x86), nullptr);
}

}  // namespace
