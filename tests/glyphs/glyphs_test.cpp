// Names in every script, drawn in the list font: characters its face lacks come from the face
// that has them, at its size and on its baseline; what no face has, and every byte that is not
// UTF-8, is a box holding its code. The pictures are compared with tests/golden/text/, drawn
// with the fonts of the packages named there alone (tests/glyphs/fonts.conf, named before
// fontconfig starts); RUVEX_GOLDEN=make writes them again. Built with RUVEX_GLYPH_FACES_ALONE,
// the program stands for a machine with the list font's face alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/screen.h"
#include "gdi/fonts.h"
#include "gdi/gdi.h"
#include "testing/testing.h"
#include "win16.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

const std::string kGoldenDir = std::string(RUVEX_SOURCE_DIR) + "/tests/golden/text";

#ifdef RUVEX_GLYPH_FACES_ALONE
constexpr bool kFacesAlone = true;
#else
constexpr bool kFacesAlone = false;
#endif

// Before main, so before fontconfig reads its configuration.
const bool kFontsChosen = [] {
    const std::string file = std::string(RUVEX_SOURCE_DIR) + "/tests/glyphs/" +
                             (kFacesAlone ? "liberation-only.conf" : "fonts.conf");
    setenv("FONTCONFIG_FILE", file.c_str(), 1);
    setenv("FC_LANG", "en", 1);
    return true;
}();

class GlyphTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::screen::Init(64, 48);
        plat::gdi::Reset();
    }
    void TearDown() override { plat::gdi::Reset(); }
};

// The list font, at 1x (a 16 pixel cell, 8 pixels average width) or a whole multiple of it.
HFONT ListFont(int scale) {
    return CreateFont(16 * scale, 8 * scale, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                      PROOF_QUALITY, 0, "arial");
}

// A memory DC with a white bitmap, the font selected, black text on a transparent background.
class Canvas {
public:
    Canvas(int w, int h, HFONT font) : w_(w), h_(h) {
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateCompatibleBitmap(0, w, h);
        oldBitmap_ = SelectObject(dc_, bitmap_);
        RECT r{0, 0, w, h};
        FillRect(dc_, &r, HBRUSH(GetStockObject(WHITE_BRUSH)));
        oldFont_ = SelectObject(dc_, font);
        SetBkMode(dc_, TRANSPARENT);
    }
    ~Canvas() {
        SelectObject(dc_, oldFont_);
        SelectObject(dc_, oldBitmap_);
        DeleteDC(dc_);
        DeleteObject(bitmap_);
    }
    operator HDC() const { return dc_; }
    plat::Surface Pixels() const {
        plat::Surface s(w_, h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                COLORREF c = GetPixel(dc_, x, y);
                s.At(x, y) = plat::MakePixel(GetRValue(c), GetGValue(c), GetBValue(c));
            }
        return s;
    }
    // The columns [left, right) that hold ink in the rows [top, bottom); left == right if none.
    std::pair<int, int> InkColumns(int top, int bottom) const {
        int left = w_, right = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < w_; ++x)
                if (GetPixel(dc_, x, y) != kWhite) {
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                }
        return {std::min(left, right), right};
    }

private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ oldBitmap_ = 0, oldFont_ = 0;
    int w_, h_;
};

struct Name {
    const char* what;
    const char* text;
};

// One row of each kind of name a directory may hold.
const Name kNames[] = {
    {"Latin, as the list font draws it", "Readme.TXT [..] fifl"},
    {"Japanese", "\u65e5\u672c\u8a9e\u30c7\u30a3\u30ec\u30af\u30c8\u30ea"},
    {"Chinese", "\u4e2d\u6587.txt"},
    {"Hangul", "\ud55c\uad6d\uc5b4"},
    {"emoji", "\U0001F600smile"},
    {"emoji sequences", "\U0001F1EF\U0001F1F5 \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467.png"},
    {"combining mark", "cafe\u0301 na\u0308ive"},
    {"Arabic", "\u0645\u0631\u062d\u0628\u0627.txt"},
    {"Hebrew", "\u05e9\u05dc\u05d5\u05dd"},
    {"mixed direction", "abc \u05e9\u05dc\u05d5\u05dd 123.txt"},
    {"Devanagari clusters", "\u0939\u093f\u0928\u094d\u0926\u0940 \u0915\u094d\u0937.txt"},
    {"invalid UTF-8", "bad\xff\xfe-\xc3(.bin"},
    {"unassigned code points", "x\u0378y\U00050000z"},
};

bool MakeGolden() {
    const char* mode = std::getenv("RUVEX_GOLDEN");
    return mode && std::string(mode) == "make";
}

TEST_F(GlyphTest, PicturesAreMadeWithThePackagesTheyName) {
    std::ifstream in(kGoldenDir + "/packages.txt");
    ASSERT_TRUE(in) << kGoldenDir << "/packages.txt";
    std::string package, version;
    while (in >> package >> version) {
        std::string command = "dpkg-query -W -f='${Version}' " + package + " 2>/dev/null";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[256] = {};
        size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
        pclose(pipe);
        EXPECT_EQ(std::string(buffer, n), version)
            << package << ": the text pictures were made with " << version
            << "; install it (scripts/setup.sh --tests), or make them again with RUVEX_GOLDEN=make";
    }
}

// Each name as a list row, at 1x and at 2x (drawn as the list box draws a row: kept to the row),
// and the ink of each row inside what GetTextExtent measured for it.
TEST_F(GlyphTest, NamesInEveryScriptMatchTheirPictures) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        const int row = 16 * scale, margin = 2 * scale;
        const int rows = int(std::size(kNames));
        HFONT font = ListFont(scale);
        {
            Canvas canvas(200 * scale, rows * row, font);
            for (int i = 0; i < rows; ++i) {
                SCOPED_TRACE(kNames[i].what);
                const int length = int(std::strlen(kNames[i].text));
                const RECT cell = {0, i * row, 200 * scale, (i + 1) * row};
                ASSERT_TRUE(ExtTextOut(canvas, margin, i * row, ETO_CLIPPED, &cell, kNames[i].text,
                                       UINT(length), nullptr));
                const int extent = LOWORD(GetTextExtent(canvas, kNames[i].text, length));
                auto [left, right] = canvas.InkColumns(i * row, (i + 1) * row);
                EXPECT_LT(left, right) << "something is drawn";
                EXPECT_GE(left, margin);
                EXPECT_LE(right, margin + extent) << "drawn within the measured width";
                EXPECT_GT(right - margin, extent * 3 / 4) << "and that width is not far too wide";
            }
            const std::string file = kGoldenDir + "/names-" + std::to_string(scale) + "x.png";
            if (MakeGolden()) {
                ASSERT_TRUE(plat::testing::WritePng(canvas.Pixels(), file)) << file;
            } else {
                plat::Surface expected;
                ASSERT_TRUE(plat::testing::ReadPng(file, &expected)) << file;
                EXPECT_TRUE(plat::testing::ImagesEqual(expected, canvas.Pixels(),
                                                       "names-" + std::to_string(scale) + "x"));
            }
        }
        DeleteObject(font);
    }
}

// Names of one length that differ in one character never draw the same pixels: not in CJK, not
// when no face has the characters, not for bad bytes.
TEST_F(GlyphTest, DifferentNamesOfOneLengthDrawDifferently) {
    const std::pair<const char*, const char*> pairs[] = {
        {"\u65e5\u672c\u8a9e", "\u4e2d\u6587\u5b57"},
        {"\u65e5\u672c\u8a9e", "\u65e5\u672c\u56fd"},
        {"\ud55c\uad6d\uc5b4", "\ud55c\uad6d\uc778"},
        {"a\u0378", "a\u0379"},                  // unassigned: no face has them
        {"a\U00050000", "a\U00050001"},
        {"a\xff", "a\xfe"},                      // bytes that are not UTF-8
        {"a\xef\xbf\xbd", "a\xef\xbf\xbe"},      // U+FFFD and a noncharacter
    };
    HFONT font = ListFont(1);
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(testing::PrintToString(std::string(a)) + " / " + testing::PrintToString(std::string(b)));
        Canvas one(80, 16, font), other(80, 16, font);
        TextOut(one, 2, 0, a, -1);
        TextOut(other, 2, 0, b, -1);
        EXPECT_NE(one.Pixels().pixels, other.Pixels().pixels);
    }
    DeleteObject(font);
}

// Text the face has asks nothing of fontconfig; characters it lacks ask once per block of them.
TEST_F(GlyphTest, OtherFacesAreRankedOnlyWhenACharacterIsMissing) {
    HFONT font = ListFont(1);
    Canvas canvas(200, 16, font);
    const int before = plat::gdi::FallbackRankings();
    TextOut(canvas, 0, 0, "Readme.TXT 0123 \xc3\xa9t\xc3\xa9", -1);
    EXPECT_EQ(plat::gdi::FallbackRankings(), before) << "the face has every one";
    TextOut(canvas, 0, 0, "\u65e5\u672c\u8a9e", -1);
    TextOut(canvas, 0, 0, "\u4e2d\u6587\u5b57", -1);
    EXPECT_EQ(plat::gdi::FallbackRankings(), before + 1) << "ranked once for the face";
    DeleteObject(font);
}

}  // namespace

namespace {

plat::Surface Drawn(const char* text, int x = 2) {
    HFONT font = ListFont(1);
    plat::Surface s;
    {
        Canvas canvas(120, 16, font);
        TextOut(canvas, x, 0, text, -1);
        s = canvas.Pixels();
    }
    DeleteObject(font);
    return s;
}

int Extent(const char* text) {
    HFONT font = ListFont(1);
    int w;
    {
        Canvas canvas(1, 1, font);
        w = LOWORD(GetTextExtent(canvas, text, -1));
    }
    DeleteObject(font);
    return w;
}

// A combining mark sits on its base: e and U+0301 draw as the face's own é.
TEST_F(GlyphTest, ACombiningMarkSitsOnItsBase) {
    EXPECT_TRUE(plat::testing::ImagesEqual(Drawn("caf\u00e9"), Drawn("cafe\u0301"), "combining"));
    EXPECT_EQ(Extent("cafe\u0301"), Extent("caf\u00e9"));
}

// Right-to-left letters stand in visual order: the first letter of the word at its right end.
TEST_F(GlyphTest, HebrewStandsRightToLeft) {
    const char* letters[] = {"\u05e9", "\u05dc", "\u05d5", "\u05dd"};
    HFONT font = ListFont(1);
    plat::Surface expected;
    {
        Canvas canvas(120, 16, font);
        int x = 2;
        for (int i = 3; i >= 0; --i) {
            TextOut(canvas, x, 0, letters[i], -1);
            x += LOWORD(GetTextExtent(canvas, letters[i], -1));
        }
        expected = canvas.Pixels();
    }
    DeleteObject(font);
    EXPECT_TRUE(plat::testing::ImagesEqual(expected, Drawn("\u05e9\u05dc\u05d5\u05dd"), "hebrew"));
}

// Arabic letters join: the word is not its letters' isolated forms side by side; an Indic
// cluster forms: ka, virama and ssa are one conjunct, narrower than the two letters apart.
TEST_F(GlyphTest, ArabicLettersJoinAndIndicClustersForm) {
    const char* word = "\u0645\u0631\u062d\u0628\u0627";
    int isolated = 0;
    for (const char* letter : {"\u0645", "\u0631", "\u062d", "\u0628", "\u0627"}) isolated += Extent(letter);
    EXPECT_LT(Extent(word), isolated) << "joined forms are narrower than isolated ones";
    EXPECT_LT(Extent("\u0915\u094d\u0937"), Extent("\u0915") + Extent("\u0937"));
    EXPECT_NE(Drawn("\u0915\u094d\u0937").pixels, Drawn("\u0915\u094d\u200c\u0937").pixels)
        << "the conjunct is not the letters with a visible virama";
}

// An emoji is drawn in its own colours from the colour face, whatever the text colour, scaled
// to the cell; a text character beside it keeps the text colour.
TEST_F(GlyphTest, EmojiAreDrawnInColourScaledToTheCell) {
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        HFONT font = ListFont(scale);
        {
            Canvas canvas(40 * scale, 20 * scale, font);
            SetTextColor(canvas, RGB(0, 0, 255));
            TextOut(canvas, 0, 0, "\U0001F600", -1);
            int colours = 0, top = 20 * scale, bottom = 0;
            for (int y = 0; y < 20 * scale; ++y)
                for (int x = 0; x < 40 * scale; ++x) {
                    const COLORREF c = GetPixel(canvas, x, y);
                    if (c == kWhite) continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                    colours += GetRValue(c) > 200 && GetGValue(c) > 120 && GetBValue(c) < 100;  // its yellow
                }
            EXPECT_GT(colours, 20 * scale * scale);
            EXPECT_GE(top, 0);
            EXPECT_LE(bottom, 16 * scale) << "within the cell";
            EXPECT_GE(bottom - top, 14 * scale) << "about as tall as the cell";
        }
        DeleteObject(font);
    }
}

// With none of the faces the package recommends, every character the list font lacks is its box:
// names still never look alike, and each box is as wide as it is drawn. Runs with the list font's
// face alone (test_glyphs_alone, ctest's liberation-only.).
TEST_F(GlyphTest, WithoutOtherFacesEveryCharacterTheFaceLacksIsItsBox) {
    if (!kFacesAlone) GTEST_SKIP() << "runs with the list font's face alone (test_glyphs_alone)";
    EXPECT_NE(Drawn("\u65e5\u672c\u8a9e").pixels, Drawn("\u4e2d\u6587\u5b57").pixels);
    const int box = Extent("\u65e5");
    EXPECT_GT(box, 8);
    EXPECT_EQ(Extent("\u65e5\u672c\u8a9e"), 3 * box) << "three boxes";
    EXPECT_EQ(Extent("\U0001F600"), Extent("\U0001F601")) << "an emoji is its box too";
    EXPECT_GT(Extent("\U0001F600"), box) << "of six digits";
    EXPECT_EQ(Extent("cafe\u0301"), Extent("caf\u00e9")) << "a mark the face has still sits on its base";
}

}  // namespace
