// Fonts: a logical font mapped to a host face (through fontconfig, or the system font's bitmap
// face by path), sized as Windows sizes fonts, rendered monochrome and hinted by FreeType, with
// every glyph cached after its first use. A character the face lacks comes from the face that
// fontconfig ranks best for it among those that have it, at the same size; one that no face has,
// and a byte that is not UTF-8, is a box holding its code in hex. Private to the GDI module.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win16.h"

namespace plat::gdi {

// One rendered glyph: bits[row * width + col] is 1 where it has ink. The bitmap's top-left
// pixel lies at (pen x + left, baseline - top).
struct Glyph {
    int width = 0;
    int rows = 0;
    int left = 0;
    int top = 0;
    int advance = 0;
    std::vector<uint8_t> bits;
    // A glyph of a colour face (emoji): its pixels, premultiplied 0xAARRGGBB, drawn as they are
    // whatever the text colour; bits then marks where its alpha is at least half.
    std::vector<uint32_t> color;
};

struct FontMetrics {
    int height = 0;  // the cell: ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool fixedPitch = false;
    bool trueType = false;
};

class FontFace;
struct FallbackCandidates;
}  // namespace plat::gdi
struct hb_font_t;
namespace plat::gdi {

// How an outline face was sized, so that the faces standing in for it are sized alike.
struct FaceSize {
    int ppem = 0;         // the em height in pixels
    long xppem64 = 0;     // the em width in 1/64 pixels (wider than ppem when stretched)
    int weight = FW_NORMAL;
    bool italic = false;
};

// A face at one size. Shared by every font object that resolves to the same face and size.
class FontInstance {
public:
    FontInstance(std::unique_ptr<FontFace> face, FontMetrics metrics, std::string faceName);
    ~FontInstance();

    const FontMetrics& Metrics() const { return metrics_; }
    const std::string& FaceName() const { return faceName_; }
    // The glyph for a code point: this face's; else the stand-in face's (the system font's
    // outline face); else that of the best face for it that has it, sized as this one; else a
    // box holding its code. Rendered once, then served from the cache.
    const Glyph& GlyphFor(char32_t cp);
    // The box that stands for a byte that is not UTF-8.
    const Glyph& GlyphForBadByte(unsigned char byte);

    // For shaped text: the sized face that draws a code point (this one, the stand-in's, or the
    // best other face's, as GlyphFor chooses), null when none has it; whether this face has it;
    // a glyph of this face by its index; the face for HarfBuzz (hinted for monochrome, as drawn).
    FontInstance* FaceFor(char32_t cp);
    bool Has(char32_t cp) const;
    const Glyph& GlyphAt(unsigned index);
    hb_font_t* Shaper();
    // The stand-in face for what this one lacks, made by resolve when first needed: text this
    // face covers never looks it up.
    void SetFallback(std::function<std::shared_ptr<FontInstance>()> resolve) { resolveFallback_ = std::move(resolve); }
    void SetSize(const FaceSize& size) { size_ = size; }
    // A face of bitmaps (a colour emoji face's one strike) drawn at this scale; positions that
    // HarfBuzz gives in its pixels are multiplied by PositionScale.
    void SetBitmapScale(double scale) { bitmapScale_ = scale; }
    double PositionScale() const { return bitmapScale_ > 0 ? bitmapScale_ : 1.0; }

private:
    bool Render(char32_t cp, Glyph* glyph);
    bool RenderIndex(unsigned index, Glyph* glyph);
    bool RenderFromOtherFace(char32_t cp, Glyph* glyph);
    FontInstance* OtherFaceFor(char32_t cp);
    FontInstance* RankedFaceFor(char32_t cp, bool color);
    bool RenderColor(unsigned index, Glyph* glyph);

    std::unique_ptr<FontFace> face_;
    FontMetrics metrics_;
    std::string faceName_;
    FaceSize size_;  // ppem 0: not an outline face, no other face stands in
    double bitmapScale_ = 0;
    FontInstance* Fallback();
    std::function<std::shared_ptr<FontInstance>()> resolveFallback_;
    std::shared_ptr<FontInstance> fallback_;
    std::unordered_map<char32_t, Glyph> cache_;
    std::unordered_map<unsigned char, Glyph> badBytes_;
    // Made at the first character this face lacks, so text it covers costs no fontconfig work:
    // the faces fontconfig ranks for this one, and per block of 128 code points the sized faces
    // that have already served a character of it, tried first.
    std::unique_ptr<FallbackCandidates> candidates_;
    std::unordered_map<char32_t, std::vector<std::shared_ptr<FontInstance>>> blockFaces_;
    std::unordered_map<unsigned, Glyph> byIndex_;
    hb_font_t* shaper_ = nullptr;
};

// One glyph of laid-out text: its pen position from the start of the text, and how far it is
// raised above the baseline (a mark over its base).
struct PlacedGlyph {
    const Glyph* glyph;
    int x;
    int rise = 0;
};

// Whether text needs shaping (combining marks, joining or reordering scripts, right-to-left
// text, sequences of emoji): text that does not is laid out a character at a time, as the face
// draws it alone.
bool NeedsShaping(const char* text, size_t length);
// Lays text out in visual order: FriBidi orders it (the direction of the first strong
// character), HarfBuzz shapes each run of one face and one direction. Returns the extent.
int ShapeText(FontInstance& font, const char* text, size_t length, std::vector<PlacedGlyph>* out);

// The box drawn for a code point (4 or 6 hex digits in two rows) or a bad byte (2 digits in one
// row) in a font of these metrics: a frame as tall as the cell allows, the digits inside it.
Glyph HexBox(const FontMetrics& metrics, unsigned long value, bool badByte);

// The instance for a logical font (system = the system font). Never null: when no face can be
// opened at all, an instance without a face draws every character as a box.
std::shared_ptr<FontInstance> ResolveFont(const LOGFONT& logFont, bool system);

// How many times a face has had the others ranked for the characters it lacks (for tests: text
// the face covers costs no fontconfig work).
int FallbackRankings();
// How many times fontconfig has been asked for the face of a family (for tests: what the first
// screen draws looks up only the faces it draws with).
int FaceLookups();

// The weights of the average character width as Windows computes it (lower-case letters and the
// space, per thousand).
int AverageWidthWeight(char32_t cp);

}  // namespace plat::gdi
