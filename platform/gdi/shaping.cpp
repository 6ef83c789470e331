// Shaped text: marks on their bases, joined and reordered scripts, right-to-left and mixed text
// in visual order. FriBidi gives every character its embedding level (the paragraph's direction
// is that of its first strong character, as a label's is); the text is cut into runs of one
// level and one face (a mark stays with its base's face when that face has it); the runs are put
// in visual order; HarfBuzz shapes each with the whole text as its context. A character no face
// has, and a byte that is not UTF-8, is its box, as in text that needs no shaping.
#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/fonts.h"
#include "gdi/utf8.h"

namespace plat::gdi {

namespace {

// The code points that take part in shaping: combining marks, the scripts that join, reorder or
// run right to left, the joiners and direction marks, variation selectors, emoji modifiers and
// flags.
bool Shapes(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x0300, 0x036F},   {0x0483, 0x0489},   {0x0591, 0x08FF},   {0x0900, 0x0DFF},
        {0x0E00, 0x0FFF},   {0x1000, 0x109F},   {0x1100, 0x11FF},   {0x1700, 0x18AF},
        {0x1A00, 0x1AFF},   {0x1B00, 0x1CFF},   {0x1DC0, 0x1DFF},   {0x200B, 0x200F},
        {0x202A, 0x202E},   {0x2066, 0x2069},   {0x20D0, 0x20FF},   {0x302A, 0x302F},
        {0x3099, 0x309A},   {0xA800, 0xABFF},   {0xD7B0, 0xD7FF},   {0xFB1D, 0xFDFF},
        {0xFE00, 0xFE0F},   {0xFE20, 0xFE2F},   {0xFE70, 0xFEFF},   {0x10800, 0x10FFF},
        {0x11000, 0x11FFF}, {0x1E800, 0x1EFFF}, {0x1F1E6, 0x1F1FF}, {0x1F3FB, 0x1F3FF},
        {0xE0000, 0xE01EF},
    };
    if (c < 0x0300) return false;
    for (const Range& r : kRanges)
        if (c >= r.first && c <= r.last) return true;
    return false;
}

bool IsMark(char32_t c) {
    switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), c)) {
        case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
        case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK: return true;
        default: return c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) ||
                        (c >= 0x1F3FB && c <= 0x1F3FF);
    }
}

int Pixels(double p) { return int(std::lround(p / 64.0)); }

struct Run {
    size_t start, end;     // units [start, end)
    int level;
    FontInstance* face;    // null: each unit its box
};

}  // namespace

bool NeedsShaping(const char* text, size_t length) {
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length && s[i] < 0xCC) ++i;  // nothing below U+0300 shapes
    for (size_t pos = i; pos < length;) {
        const TextUnit unit = NextUnit(text, length, &pos);
        if (unit.badByte < 0 && Shapes(unit.cp)) return true;
    }
    return false;
}

int ShapeText(FontInstance& font, const char* text, size_t length, std::vector<PlacedGlyph>* out) {
    std::vector<TextUnit> units;
    for (size_t pos = 0; pos < length;) units.push_back(NextUnit(text, length, &pos));
    const int n = int(units.size());
    std::vector<FriBidiChar> chars(n);
    std::vector<uint32_t> codes(n);
    for (int i = 0; i < n; ++i) {
        chars[i] = units[i].badByte >= 0 ? FriBidiChar(kReplacement) : FriBidiChar(units[i].cp);
        codes[i] = chars[i];
    }
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n);
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                             levels.data()))
        std::fill(levels.begin(), levels.end(), FriBidiLevel(0));

    // The face of each unit: a mark keeps its base's face when that face has it.
    std::vector<FontInstance*> faces(n, nullptr);
    for (int i = 0; i < n; ++i) {
        if (units[i].badByte >= 0) continue;
        const char32_t c = units[i].cp;
        if (i > 0 && faces[i - 1] && IsMark(c) && faces[i - 1]->Has(c))
            faces[i] = faces[i - 1];
        else
            faces[i] = font.FaceFor(c);
    }
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
        if (!runs.empty() && runs.back().face && runs.back().face == faces[i] &&
            runs.back().level == levels[i])
            runs.back().end = i + 1;
        else
            runs.push_back({size_t(i), size_t(i) + 1, levels[i], faces[i]});
    }
    // Visual order: from the highest level down to the lowest odd one, every sequence of runs
    // at that level or above is reversed.
    int highest = 0, lowestOdd = 255;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + long(i), runs.begin() + long(j));
            i = j;
        }
    }

    int pen = 0;
    hb_buffer_t* buffer = hb_buffer_create();
    for (const Run& run : runs) {
        const bool rtl = run.level % 2 != 0;
        if (!run.face || !run.face->Shaper()) {
            for (size_t k = 0; k < run.end - run.start; ++k) {
                const TextUnit& u = units[rtl ? run.end - 1 - k : run.start + k];
                const Glyph& g = u.badByte >= 0 ? font.GlyphForBadByte(static_cast<unsigned char>(u.badByte))
                                                : font.GlyphFor(u.cp);
                out->push_back({&g, pen});
                pen += g.advance;
            }
            continue;
        }
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf32(buffer, codes.data(), n, unsigned(run.start), int(run.end - run.start));
        hb_buffer_set_direction(buffer, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(run.face->Shaper(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned k = 0; k < count; ++k) {
            if (info[k].codepoint == 0) {
                // The face had no glyph after all: the character's box.
                const Glyph& g = font.GlyphFor(units[info[k].cluster].cp);
                out->push_back({&g, pen});
                pen += g.advance;
                continue;
            }
            const Glyph& g = run.face->GlyphAt(info[k].codepoint);
            const double scale = run.face->PositionScale();
            out->push_back({&g, pen + Pixels(pos[k].x_offset * scale), Pixels(pos[k].y_offset * scale)});
            pen += Pixels(pos[k].x_advance * scale);
        }
    }
    hb_buffer_destroy(buffer);
    return pen;
}

}  // namespace plat::gdi
