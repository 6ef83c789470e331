// Text output and measurement: TextOut, ExtTextOut, GetTextExtent, GetTextMetrics and
// GetTextFace, drawing UTF-8 text in the DC's font from the glyph cache (laid out a character at a
// time, or shaped where the text needs it: shaping.cpp), colour glyphs in their own colours; and
// the record of what ExtTextOut cut at the edge of its ETO_CLIPPED rectangle, which USER's tip
// shows whole.
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/colors.h"
#include "gdi/fonts.h"
#include "gdi/gdi.h"
#include "gdi/raster.h"
#include "gdi/utf8.h"

using namespace plat;
using namespace plat::gdi;

namespace plat::gdi {

// Draws and measures UTF-8 text in a DC's font. TextOut and ExtTextOut both end in DrawTextRun,
// which opens a canvas, has Layout turn the bytes into placed glyphs, and then paints background,
// glyphs and line decorations in that order. GetTextExtent uses the same Layout, so its width
// matches what TextOut draws. DCFont resolves a font once and keeps the result in the font object
// for later calls.
FontInstance& DCFont(DCObject& dc) {
    FontObject* font = Lookup<FontObject>(dc.state.font);
    if (!font) font = Lookup<FontObject>(StockObject(SYSTEM_FONT));
    if (!font->instance) font->instance = ResolveFont(font->logFont, font->system);
    return *font->instance;
}

}  // namespace plat::gdi

namespace {

// Win16 requires a count; a negative one is taken as "up to the terminating zero".
size_t TextLength(LPCSTR text, long count) {
    // Null text becomes an empty run, so the pointer is never read, whatever the count says.
    if (!text) return 0;
    return count < 0 ? std::strlen(text) : size_t(count);
}

// Lays the text out along the baseline; dx, when given, holds each character's advance (and the
// characters are then placed one by one, unshaped).
std::vector<PlacedGlyph> Layout(FontInstance& font, const char* text, size_t length,
                                const int* dx, int* extent) {
    std::vector<PlacedGlyph> placed;
    if (!dx && NeedsShaping(text, length)) {
        *extent = ShapeText(font, text, length, &placed);
        return placed;
    }
    int x = 0;
    for (size_t pos = 0; pos < length;) {
        const TextUnit unit = NextUnit(text, length, &pos);
        const Glyph& g = unit.badByte >= 0 ? font.GlyphForBadByte(static_cast<unsigned char>(unit.badByte))
                                           : font.GlyphFor(unit.cp);
        placed.push_back({&g, x});
        x += dx ? dx[placed.size() - 1] : g.advance;
    }
    *extent = x;
    return placed;
}

// A colour pixel over what is there: premultiplied, so the background shows through by what is
// left of the alpha.
Pixel Over(uint32_t src, Pixel dst) {
    const uint32_t a = src >> 24;
    auto channel = [&](int shift) {
        const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
        return std::min<uint32_t>(255, s + (d * (255 - a) + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

void DrawGlyph(Canvas& canvas, const Glyph& g, int penX, int baseline, const Rect& limit,
               Pixel color) {
    Rect box{penX + g.left, baseline - g.top, penX + g.left + g.width, baseline - g.top + g.rows};
    Surface& target = canvas.target();
    if (!g.color.empty() && !canvas.mono()) {
        canvas.ForEachPiece(box.Intersect(limit), [&](const Rect& piece) {
            for (int y = piece.top; y < piece.bottom; ++y) {
                const uint32_t* row = g.color.data() + size_t(y - box.top) * g.width;
                for (int x = piece.left; x < piece.right; ++x)
                    if (row[x - box.left] >> 24) target.At(x, y) = Over(row[x - box.left], target.At(x, y));
            }
        });
        return;
    }
    canvas.ForEachPiece(box.Intersect(limit), [&](const Rect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            const uint8_t* row = g.bits.data() + size_t(y - box.top) * g.width;
            for (int x = piece.left; x < piece.right; ++x)
                if (row[x - box.left]) target.At(x, y) = color;
        }
    });
}

// Underline and strike-out lines of a font that asks for them.
void DrawDecorations(Canvas& canvas, const LOGFONT* lf, const FontMetrics& m, const Rect& text,
                     const Rect& limit, Pixel color) {
    if (!lf) return;
    int baseline = text.top + m.ascent;
    if (lf->lfUnderline) {
        // The row at baseline is the first one below the letters. A descent of 1 leaves only that
        // row, so the underline uses it; otherwise it sits one row lower.
        int y = baseline + (m.descent > 1 ? 1 : 0);
        canvas.Fill(Rect{text.left, y, text.right, y + 1}.Intersect(limit), color, R2_COPYPEN);
    }
    if (lf->lfStrikeOut) {
        int y = baseline - (m.ascent - m.internalLeading) / 3;
        canvas.Fill(Rect{text.left, y, text.right, y + 1}.Intersect(limit), color, R2_COPYPEN);
    }
}

std::vector<std::pair<uint16_t, CutText>>& CutRecords() {
    static std::vector<std::pair<uint16_t, CutText>> records;
    return records;
}

// Keeps what a window's ETO_CLIPPED text run left out: a run cut at the rectangle's left or
// right edge is recorded, replacing what was drawn there before.
void RecordCut(const DCObject& dc, const Rect& given, const Rect& run, LPCSTR text, size_t length) {
    if (!dc.screen || !dc.owner) return;
    const Rect rect = given.Offset(-dc.deviceOrigin.x, -dc.deviceOrigin.y);
    ForgetCutText(dc.owner, rect);
    if (run.left >= given.left && run.right <= given.right) return;
    CutRecords().push_back({dc.owner, {rect, std::string(text, length), dc.state.font}});
}

BOOL DrawTextRun(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, size_t length,
                 const int* dx) {
    auto canvas = OpenCanvas(hdc);
    if (!canvas) return FALSE;
    DCObject& dc = canvas->dc();
    FontInstance& font = DCFont(dc);
    const FontMetrics& m = font.Metrics();
    int extent = 0;
    std::vector<PlacedGlyph> placed = Layout(font, text, length, dx, &extent);

    Rect limit = canvas->clip().Bounds();
    Rect given;
    if (rect) given = canvas->ToTarget({rect->left, rect->top, rect->right, rect->bottom});
    if (rect && (options & ETO_CLIPPED)) limit = limit.Intersect(given);
    Pixel back = canvas->Map(dc.state.bkColor);
    if (rect && (options & ETO_OPAQUE)) canvas->Fill(given, back, R2_COPYPEN);

    Rect run = canvas->ToTarget({x, y, x + extent, y + m.height});
    if (dc.state.bkMode == OPAQUE) canvas->Fill(run.Intersect(limit), back, R2_COPYPEN);
    Pixel color = canvas->Map(dc.state.textColor);
    int baseline = run.top + m.ascent;
    for (const PlacedGlyph& p : placed)
        DrawGlyph(*canvas, *p.glyph, run.left + p.x, baseline - p.rise, limit, color);
    const FontObject* object = Lookup<FontObject>(dc.state.font);
    DrawDecorations(*canvas, object ? &object->logFont : nullptr, m, run, limit, color);
    if (rect && (options & ETO_CLIPPED) && length > 0) RecordCut(dc, given, run, text, length);
    return TRUE;
}

}  // namespace

namespace plat::gdi {

const CutText* CutTextAt(uint16_t hwnd, Point point) {
    for (const auto& [owner, cut] : CutRecords())
        if (owner == hwnd && cut.rect.Contains(point)) return &cut;
    return nullptr;
}

void ForgetCutText(uint16_t hwnd, const Rect& area) {
    std::erase_if(CutRecords(), [&](const auto& record) {
        return record.first == hwnd && !record.second.rect.Intersect(area).Empty();
    });
}

void ForgetCutText(uint16_t hwnd) {
    std::erase_if(CutRecords(), [&](const auto& record) { return hwnd == 0 || record.first == hwnd; });
}

}  // namespace plat::gdi

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
    return DrawTextRun(hdc, x, y, 0, nullptr, text, TextLength(text, count), nullptr);
}

BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count,
                const int* dx) {
    return DrawTextRun(hdc, x, y, options, rect, text, TextLength(text, count), dx);
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    FontInstance& font = DCFont(*dc);
    int extent = 0;
    Layout(font, text, TextLength(text, count), nullptr, &extent);
    // Width goes in the low word and height in the high word: 50 by 16 gives 16 * 65536 + 50 =
    // 1048626.
    return DWORD(MAKELONG(extent, font.Metrics().height));
}

BOOL GetTextMetrics(HDC hdc, TEXTMETRIC* tm) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc || !tm) return FALSE;
    const FontMetrics& m = DCFont(*dc).Metrics();
    const FontObject* object = Lookup<FontObject>(dc->state.font);
    *tm = {};
    tm->tmHeight = m.height;
    tm->tmAscent = m.ascent;
    tm->tmDescent = m.descent;
    tm->tmInternalLeading = m.internalLeading;
    tm->tmAveCharWidth = m.aveCharWidth;
    tm->tmMaxCharWidth = m.maxCharWidth;
    tm->tmWeight = m.weight;
    tm->tmItalic = m.italic;
    tm->tmUnderlined = object && object->logFont.lfUnderline;
    tm->tmStruckOut = object && object->logFont.lfStrikeOut;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = 128;
    tm->tmBreakChar = 32;
    // The low bit set means variable pitch; 0x02 vector and 0x04 TrueType.
    tm->tmPitchAndFamily = BYTE((m.fixedPitch ? 0 : 0x01) | (m.trueType ? 0x06 : 0) |
                                (m.fixedPitch ? FF_MODERN : FF_SWISS));
    tm->tmCharSet = ANSI_CHARSET;
    tm->tmDigitizedAspectX = 96;
    tm->tmDigitizedAspectY = 96;
    return TRUE;
}

// Copies the name of the face that draws the DC's font; without a buffer, returns the size it
// needs.
int GetTextFace(HDC hdc, int count, LPSTR faceName) {
    DCObject* dc = Lookup<DCObject>(hdc);
    if (!dc) return 0;
    const std::string& name = DCFont(*dc).FaceName();
    if (!faceName) return int(name.size()) + 1;
    // Must come before the subtraction below, where a count of 0 would turn into a huge size.
    if (count <= 0) return 0;
    // Leaves room for the terminator: "Arial" with count 4 stores "Ari" and returns 3, whereas the
    // size query above returns 6, terminator included.
    size_t n = std::min(name.size(), size_t(count - 1));
    std::memcpy(faceName, name.data(), n);
    faceName[n] = '\0';
    return int(n);
}
