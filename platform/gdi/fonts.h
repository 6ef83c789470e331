// Fonts: a logical font mapped to a host face (through fontconfig, or the system font's bitmap
// face by path), sized as Windows sizes fonts, rendered monochrome and hinted by FreeType, with
// every glyph cached after its first use. Private to the GDI module.
#pragma once

#include <cstdint>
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

// A face at one size. Shared by every font object that resolves to the same face and size.
class FontInstance {
public:
    FontInstance(std::unique_ptr<FontFace> face, FontMetrics metrics, std::string faceName);
    ~FontInstance();

    const FontMetrics& Metrics() const { return metrics_; }
    const std::string& FaceName() const { return faceName_; }
    // The glyph for a code point: this face's, else the fallback face's, else the face's
    // U+FFFD, else a hollow box. Rendered once, then served from the cache.
    const Glyph& GlyphFor(char32_t cp);
    void SetFallback(std::shared_ptr<FontInstance> fallback) { fallback_ = std::move(fallback); }

private:
    bool Render(char32_t cp, Glyph* glyph);
    Glyph MissingGlyph();

    std::unique_ptr<FontFace> face_;
    FontMetrics metrics_;
    std::string faceName_;
    std::shared_ptr<FontInstance> fallback_;
    std::unordered_map<char32_t, Glyph> cache_;
};

// The instance for a logical font (system = the system font). Never null: when no face can be
// opened at all, an instance without a face draws every character as a box.
std::shared_ptr<FontInstance> ResolveFont(const LOGFONT& logFont, bool system);

// The weights of the average character width as Windows computes it (lower-case letters and the
// space, per thousand).
int AverageWidthWeight(char32_t cp);

}  // namespace plat::gdi
