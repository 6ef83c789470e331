// Tokens, statements and their errors.
#include <gtest/gtest.h>

#include <string>

#include "rc/compiler.h"
#include "rc/lexer.h"
#include "rc/parser.h"

namespace {

// Built from the source folder set at compile time, so the tests do not depend on the working
// directory.
std::string SamplePath() { return std::string(RUVEX_SOURCE_DIR) + "/tests/rc/sample.rc"; }

rc::Script ParseSample() {
    std::string text;
    EXPECT_TRUE(rc::ReadFile(SamplePath(), &text));
    rc::Script script;
    rc::Diagnostic error;
    // The second argument only names the script in messages; the text has already been read above.
    EXPECT_TRUE(rc::ParseScript(text, "sample.rc", &script, &error)) << error.Format();
    return script;
}

TEST(Lexer, NumbersStringsAndCommentsWithPositions) {
    std::vector<rc::Token> tokens;
    rc::Diagnostic error;
    // The block comment runs over a line end, so the string after it tests that lines are also
    // counted inside comments. The L suffix and the doubled quote are covered as well.
    ASSERT_TRUE(rc::Tokenize("A 0x1F, 12L /* x\n y */ \"a\"\"b\" // end\n-3|{}", &tokens, &error));
    using K = rc::TokenKind;
    std::vector<K> kinds;
    for (const rc::Token& t : tokens) kinds.push_back(t.kind);
    // Comments leave no token, the minus is a token apart from its number, and the list closes
    // with End.
    EXPECT_EQ(kinds, (std::vector<K>{K::Name, K::Number, K::Comma, K::Number, K::String, K::Minus, K::Number,
                                     K::Pipe, K::LBrace, K::RBrace, K::End}));
    EXPECT_EQ(tokens[1].value, 0x1F);
    EXPECT_EQ(tokens[3].value, 12);
    EXPECT_EQ(tokens[4].text, "a\"b");
    EXPECT_EQ(tokens[4].pos.line, 2);
    EXPECT_EQ(tokens[4].pos.column, 7);
    EXPECT_EQ(tokens[5].pos.line, 3);
    EXPECT_EQ(tokens[5].pos.column, 1);
}

TEST(Parser, SampleFilesAndDialogHeader) {
    rc::Script script = ParseSample();
    // Files and dialogs are gathered in separate lists, each in script order.
    ASSERT_EQ(script.files.size(), 3u);
    EXPECT_EQ(script.files[0].name, "Tiny");
    EXPECT_EQ(script.files[0].kind, rc::FileKind::Bitmap);
    EXPECT_EQ(script.files[0].path, "art/tiny.bmp");
    EXPECT_EQ(script.files[1].kind, rc::FileKind::Icon);
    EXPECT_EQ(script.files[2].kind, rc::FileKind::Cursor);
    EXPECT_EQ(script.files[2].path, "art/tiny.cur");

    ASSERT_EQ(script.dialogs.size(), 2u);
    const rc::Dialog& box = script.dialogs[0];
    EXPECT_EQ(box.name, "Box");
    EXPECT_EQ((std::vector<int>{box.x, box.y, box.cx, box.cy}), (std::vector<int>{10, 20, 48, 40}));
    EXPECT_EQ(box.style, 0x80C00080u);
    EXPECT_EQ(box.caption, "Say \"hi\"");
    EXPECT_EQ(box.menu, "MainMenu");
    EXPECT_EQ(box.className, "BoxClass");

    // No STYLE: popup, border, system menu; FONT adds DS_SETFONT.
    const rc::Dialog& plain = script.dialogs[1];
    // 0x80000000 (popup) + 0x00800000 (border) + 0x00080000 (system menu) + 0x40 (DS_SETFONT) =
    // 0x80880040.
    EXPECT_EQ(plain.style, 0x80880040u);
    EXPECT_EQ(plain.fontSize, 8);
    EXPECT_EQ(plain.fontFace, "Helv");
    EXPECT_TRUE(plain.controls.empty());
}

// Each control starts from 0x50000000, child and visible, to which its keyword and any style in
// the script add bits. For example, 0x50010001 is that plus the tab stop 0x10000 and the default
// button 1. Atom 0x80 is a button and 0x82 a static; atom 0 means the class is given by name.
TEST(Parser, ControlFormsAndTheirStyles) {
    rc::Script script = ParseSample();
    const std::vector<rc::DialogControl>& controls = script.dialogs[0].controls;
    struct Row {
        const char* text;
        int id;
        uint8_t atom;
        uint32_t style;
        int x, cx;
    } rows[] = {
        {"&Go", 1, 0x80, 0x50010001, -1, 30},
        {"left", 10, 0x82, 0x50020000, 1, 3},
        {"centre", 11, 0x82, 0x50000001, 1, 3},  // NOT takes away the WS_GROUP of CTEXT
        {"right", 12, 0x82, 0x50820002, 1, 3},
        {"Logo", -1, 0x82, 0x50000003, 5, 0},
        {"Push", 2, 0x80, 0x50010000, 1, 3},
        {"Default", 3, 0x80, 0x50010001, 1, 3},
        {"", 200, 0, 0x50000003, 0, 10},
    };
    // Must stop the test on a mismatch, since the loop below indexes rows by the number of
    // controls.
    ASSERT_EQ(controls.size(), std::size(rows));
    for (size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(rows[i].text);
        EXPECT_EQ(controls[i].text, rows[i].text);
        EXPECT_EQ(controls[i].id, rows[i].id);
        EXPECT_EQ(controls[i].cls.atom, rows[i].atom);
        EXPECT_EQ(controls[i].style, rows[i].style);
        EXPECT_EQ(controls[i].x, rows[i].x);
        EXPECT_EQ(controls[i].cx, rows[i].cx);
    }
    EXPECT_EQ(controls.back().cls.name, "MyList");
}

TEST(Parser, ErrorsNameLineColumnAndWhatWasExpected) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"A DIALOG 1, 2, 3\n", "t.rc:2:1: expected ',' after '3'"},
        {"A DIALOG 1,\n  2, , 4\nBEGIN END", "t.rc:2:6: expected a number after ','"},
        {"A BITMAP art", "t.rc:1:10: expected a quoted string after 'BITMAP'"},
        {"A PICTURE \"x\"", "t.rc:1:3: expected BITMAP, ICON, CURSOR or DIALOG after 'A'"},
        {"A DIALOG 1, 2, 3, 4\nSTYLE WS_POPUP | WS_FLOATING\nBEGIN END", "t.rc:2:18: unknown name 'WS_FLOATING'"},
        {"A DIALOG 1, 2, 3, 4\nBEGIN\n  LTEXT \"x\", 1, 2, 3, 4, 5\n", "t.rc:4:1: expected END after '5'"},
        {"A DIALOG 1, 2, 3, 4\nBEGIN\n  BUTTON \"x\"\nEND", "t.rc:3:3: expected a control or END after 'BEGIN'"},
        {"A DIALOG 1, 2, 3, 4\nCAPTION \"open\nBEGIN END", "t.rc:2:9: string is not closed by '\"'"},
        {"/* never closed\nA BITMAP \"x\"", "t.rc:1:1: comment is not closed by '*/'"},
        {"A BITMAP \"x\" #", "t.rc:1:14: unexpected character '#'"},
        {"A DIALOG 1, 2, 3, 4x", "t.rc:1:19: malformed number"},
        {"A DIALOG 1, 2, 3, (4\nBEGIN END", "t.rc:2:1: expected ')' after '4'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        rc::Script script;
        rc::Diagnostic error;
        // ParseScript gets a fresh script and diagnostic for each case, so nothing carries over
        // from the one before.
        ASSERT_FALSE(rc::ParseScript(c.script, "t.rc", &script, &error));
        EXPECT_EQ(error.Format(), c.message);
    }
}

// A template's strings end at a NUL byte, so a script string may not hold one.
TEST(Parser, AStringWithANulByteIsAnError) {
    // The escape ends after its single 0 because D is not an octal digit, so the string holds a
    // NUL and then a D.
    const char source[] = "A DIALOG 1, 2, 3, 4\nCLASS \"\0D\"\nBEGIN END";
    // The length is passed because a string built from the pointer alone would stop at the NUL.
    // The 1 taken off is the literal's own terminator.
    const std::string text(source, sizeof source - 1);
    rc::Script script;
    rc::Diagnostic error;
    ASSERT_FALSE(rc::ParseScript(text, "t.rc", &script, &error));
    // Column 8 is the NUL itself, one past the opening quote in column 7.
    EXPECT_EQ(error.Format(), "t.rc:2:8: string holds a NUL byte");
}

TEST(Parser, ExpressionsInNumbers) {
    rc::Script script;
    rc::Diagnostic error;
    // Worked out, (2|1) + 4 is 3 + 4 = 7, and ~0xFFFFFFFE is 1 in 32 bits. The style is built from
    // left to right: 0x10 is set, NOT takes it away, and 0x1 remains. Braces stand in for BEGIN
    // and END.
    ASSERT_TRUE(rc::ParseScript("A DIALOG -5, (2|1) + 4, ~0xFFFFFFFE, 0\nSTYLE 0x10 | NOT 0x10 | 0x1\n{}", "t.rc",
                                &script, &error))
        << error.Format();
    const rc::Dialog& d = script.dialogs[0];
    EXPECT_EQ(d.x, -5);
    EXPECT_EQ(d.y, 7);
    EXPECT_EQ(d.cx, 1);
    // A STYLE statement replaces the default style, so no popup, border or system menu bits appear
    // here.
    EXPECT_EQ(d.style, 0x1u);
}

}  // namespace
