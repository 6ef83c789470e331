#include "gdi/fonts.h"

#include "gdi/utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define RUVEX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUVEX_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(RUVEX_ADDRESS_SANITIZER)
// fontconfig loses a small buffer while it parses its configuration, once per process; that is
// the library's own and not ours to report (with gcc's sanitizer and with clang's, as the fuzz
// build has it).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace plat::gdi {

namespace {

// The system font's bitmap face, and the face that stands in for it when the file is missing.
constexpr const char* kSystemFontPath = "/usr/share/fonts/X11/75dpi/helvB14-ISO8859-1.pcf.gz";
constexpr const char* kSystemFallbackFamily = "Liberation Sans";
constexpr int kSystemCell = 16;
constexpr int kDefaultCell = 16;
constexpr int kMaxFontPixels = 2048;

// The library and the cache of sized faces live as long as the process: fonts are requested
// again and again (every paint of a list), and the glyphs rendered once stay useful.
struct FontSystem {
    FT_Library library = nullptr;
    std::map<std::string, std::shared_ptr<FontInstance>> instances;
};

FontSystem& System() {
    static FontSystem* system = [] {
        auto* s = new FontSystem;
        if (FT_Init_FreeType(&s->library) != 0) s->library = nullptr;
        return s;
    }();
    return *system;
}

struct FaceFile {
    std::string path;
    int index = 0;
    std::string family;
};

// Fontconfig reads its configuration files and the caches of every installed face at its first
// use: several milliseconds, which PrepareFonts spends on a thread while the program starts.
// The thread is joined before any other use of fontconfig, so only one of them ever starts it;
// at the process's end it is joined too, should the program not have drawn text by then.
class FontconfigStart {
public:
    ~FontconfigStart() { Wait(); }
    void Begin() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!begun_) {
            begun_ = true;
            thread_ = std::thread([] { FcInit(); });
        }
    }
    void Wait() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (thread_.joinable()) thread_.join();
    }
    bool Pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return thread_.joinable();
    }

private:
    std::mutex mutex_;
    std::thread thread_;
    bool begun_ = false;
};

FontconfigStart& Fontconfig() {
    static FontconfigStart start;
    return start;
}

int ToFcWeight(int weight) { return FcWeightFromOpenType(weight > 0 ? weight : FW_NORMAL); }

std::string PatternString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(p, object, 0, &value) == FcResultMatch
               ? reinterpret_cast<const char*>(value)
               : std::string();
}

// Asks fontconfig for the best outline face for a family, weight and slant. An unknown family
// gets fontconfig's default face; "arial" finds its metric-compatible stand-in.
int lookups = 0;

FaceFile MatchFace(const std::string& family, int weight, bool italic) {
    ++lookups;
    Fontconfig().Wait();
    FcPattern* pattern = FcPatternCreate();
    std::string name = family.empty() ? "sans-serif" : family;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, ToFcWeight(weight));
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FaceFile file;
    if (match) {
        file.path = PatternString(match, FC_FILE);
        file.family = PatternString(match, FC_FAMILY);
        FcPatternGetInteger(match, FC_INDEX, 0, &file.index);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// The average character width weights: a..z, then the space.
constexpr int kWidthWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                   56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};

int RoundToInt(double v) { return int(std::floor(v + 0.5)); }

}  // namespace

int AverageWidthWeight(char32_t cp) {
    if (cp == U' ') return kWidthWeights[26];
    if (cp >= U'a' && cp <= U'z') return kWidthWeights[cp - U'a'];
    return 0;
}

// An open FreeType face; closed with the object.
class FontFace {
public:
    explicit FontFace(FT_Face face) : face_(face) {}
    ~FontFace() { FT_Done_Face(face_); }
    FT_Face get() const { return face_; }

private:
    FT_Face face_;
};

namespace {

std::unique_ptr<FontFace> OpenFace(const std::string& path, int index) {
    FT_Library library = System().library;
    FT_Face face = nullptr;
    if (!library || path.empty() || FT_New_Face(library, path.c_str(), index, &face) != 0)
        return nullptr;
    return std::make_unique<FontFace>(face);
}

// The weighted average advance, in font units for an outline face and in pixels for a bitmap
// face (after its size is selected).
double WeightedAverage(FT_Face face) {
    bool scalable = FT_IS_SCALABLE(face);
    double sum = 0;
    for (char32_t cp = U' '; cp <= U'z'; ++cp) {
        int weight = AverageWidthWeight(cp);
        if (weight == 0) continue;
        FT_UInt index = FT_Get_Char_Index(face, cp);
        FT_Fixed advance = 0;
        if (scalable) {
            FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance);
        } else if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
            advance = face->glyph->advance.x >> 6;
        }
        sum += double(weight) * double(advance);
    }
    return sum / 1000.0;
}

struct VerticalExtent {
    int winAscent = 0;
    int winDescent = 0;
};

// The ascent and descent Windows rounds: usWinAscent and usWinDescent of the OS/2 table, or
// the face's own ascender and descender when it has none.
VerticalExtent ExtentOf(FT_Face face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && (os2->usWinAscent || os2->usWinDescent))
        return {os2->usWinAscent, os2->usWinDescent};
    return {face->ascender, -face->descender};
}

int Scaled(int units, int ppem, int upem) { return RoundToInt(double(units) * ppem / upem); }

// The em size whose rounded ascent and descent add up to the cell height: the largest such
// size, or the largest that does not exceed the cell when none adds up exactly.
int PpemForCell(const VerticalExtent& e, int cell, int upem) {
    int total = std::max(e.winAscent + e.winDescent, 1);
    int guess = std::max(1, cell * upem / total);
    int best = 0, fit = 1;
    for (int p = std::max(1, guess - 3); p <= guess + 3; ++p) {
        int sum = Scaled(e.winAscent, p, upem) + Scaled(e.winDescent, p, upem);
        if (sum == cell) best = p;
        if (sum <= cell) fit = p;
    }
    return best ? best : fit;
}

std::shared_ptr<FontInstance> SizeOutline(std::unique_ptr<FontFace> face, const LOGFONT& lf,
                                          std::string family) {
    FT_Face f = face->get();
    int upem = std::max<int>(f->units_per_EM, 1);
    VerticalExtent e = ExtentOf(f);
    FontMetrics m;
    int ppem = 0;
    // Heights beyond a few screens are taken at kMaxFontPixels: glyphs that large show nothing
    // useful and would cost seconds each to render.
    const int height = std::clamp(lf.lfHeight, -kMaxFontPixels, kMaxFontPixels);
    if (height < 0) {
        ppem = -height;
        m.ascent = Scaled(e.winAscent, ppem, upem);
        m.descent = Scaled(e.winDescent, ppem, upem);
    } else {
        int cell = height > 0 ? height : kDefaultCell;
        ppem = PpemForCell(e, cell, upem);
        m.ascent = std::min(Scaled(e.winAscent, ppem, upem), cell);
        m.descent = cell - m.ascent;
    }
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - ppem;
    double average = WeightedAverage(f);
    // A requested width stretches the face so that its average character is that wide.
    const int width = std::clamp(lf.lfWidth, 0, kMaxFontPixels);
    double xppem = width > 0 && average > 0 ? width * double(upem) / average : ppem;
    FT_Set_Char_Size(f, FT_F26Dot6(std::lround(xppem * 64)), FT_F26Dot6(ppem) * 64, 72, 72);
    m.aveCharWidth = width > 0 ? width : RoundToInt(average * ppem / upem);
    m.maxCharWidth = RoundToInt(double(f->max_advance_width) * xppem / upem);
    m.weight = lf.lfWeight > 0 ? lf.lfWeight : FW_NORMAL;
    m.italic = lf.lfItalic != 0;
    m.fixedPitch = FT_IS_FIXED_WIDTH(f);
    m.trueType = true;
    auto instance = std::make_shared<FontInstance>(std::move(face), m, std::move(family));
    instance->SetSize({ppem, long(std::lround(xppem * 64)), m.weight, m.italic});
    return instance;
}

// The bitmap face sits in the system font's 16 pixel cell on its own baseline; the rows the
// face does not use are internal leading above it.
std::shared_ptr<FontInstance> SizeBitmap(std::unique_ptr<FontFace> face) {
    FT_Face f = face->get();
    FT_Select_Size(f, 0);
    FontMetrics m;
    int descent = int(-f->size->metrics.descender >> 6);
    m.height = kSystemCell;
    m.descent = std::min(descent, kSystemCell / 2);
    m.ascent = kSystemCell - m.descent;
    m.internalLeading = std::max(0, kSystemCell - int(f->size->metrics.y_ppem));
    m.aveCharWidth = RoundToInt(WeightedAverage(f));
    m.maxCharWidth = int(f->size->metrics.max_advance >> 6);
    m.weight = FW_BOLD;
    return std::make_shared<FontInstance>(std::move(face), m, "System");
}

std::string InstanceKey(const FaceFile& file, const LOGFONT& lf) {
    char key[512];
    std::snprintf(key, sizeof key, "%s|%d|%d|%d|%d|%d", file.path.c_str(), file.index,
                  lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic);
    return key;
}

std::shared_ptr<FontInstance> Cached(const std::string& key) {
    auto& instances = System().instances;
    auto it = instances.find(key);
    return it == instances.end() ? nullptr : it->second;
}

std::shared_ptr<FontInstance> Remember(const std::string& key, std::shared_ptr<FontInstance> f) {
    System().instances[key] = f;
    return f;
}

std::shared_ptr<FontInstance> Faceless() {
    FontMetrics m;
    m.height = kDefaultCell;
    m.ascent = 13;
    m.descent = 3;
    m.aveCharWidth = 7;
    m.maxCharWidth = 7;
    return std::make_shared<FontInstance>(nullptr, m, "System");
}

std::shared_ptr<FontInstance> ResolveOutline(const LOGFONT& lf) {
    FaceFile file = MatchFace(lf.lfFaceName, lf.lfWeight, lf.lfItalic != 0);
    std::string key = InstanceKey(file, lf);
    if (auto cached = Cached(key)) return cached;
    auto face = OpenFace(file.path, file.index);
    if (!face) return Faceless();
    return Remember(key, SizeOutline(std::move(face), lf, file.family));
}

LOGFONT SystemFallbackLogFont() {
    LOGFONT lf{};
    lf.lfHeight = kSystemCell;
    lf.lfWeight = FW_BOLD;
    std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", kSystemFallbackFamily);
    return lf;
}

std::shared_ptr<FontInstance> ResolveSystem() {
    const std::string key = "system";
    if (auto cached = Cached(key)) return cached;
    auto face = OpenFace(kSystemFontPath, 0);
    if (!face || face->get()->num_fixed_sizes < 1) return Remember(key, ResolveOutline(SystemFallbackLogFont()));
    std::shared_ptr<FontInstance> system = SizeBitmap(std::move(face));
    system->SetFallback([] { return ResolveOutline(SystemFallbackLogFont()); });
    return Remember(key, system);
}

}  // namespace

void PrepareFonts() { Fontconfig().Begin(); }

void AwaitFontPreparation() { Fontconfig().Wait(); }

bool FontPreparationPending() { return Fontconfig().Pending(); }

std::shared_ptr<FontInstance> ResolveFont(const LOGFONT& logFont, bool system) {
    return system ? ResolveSystem() : ResolveOutline(logFont);
}

FontInstance::FontInstance(std::unique_ptr<FontFace> face, FontMetrics metrics,
                           std::string faceName)
    : face_(std::move(face)), metrics_(metrics), faceName_(std::move(faceName)) {}

FontInstance::~FontInstance() {
    if (shaper_) hb_font_destroy(shaper_);
}

FontInstance* FontInstance::Fallback() {
    if (resolveFallback_) {
        fallback_ = resolveFallback_();
        resolveFallback_ = nullptr;
    }
    return fallback_.get();
}

const Glyph& FontInstance::GlyphFor(char32_t cp) {
    auto it = cache_.find(cp);
    if (it != cache_.end()) return it->second;
    Glyph glyph;
    if (!Render(cp, &glyph)) {
        if (FontInstance* fallback = Fallback())
            glyph = fallback->GlyphFor(cp);
        else if (!RenderFromOtherFace(cp, &glyph))
            glyph = HexBox(metrics_, cp, false);
    }
    return cache_.emplace(cp, std::move(glyph)).first->second;
}

const Glyph& FontInstance::GlyphForBadByte(unsigned char byte) {
    if (FontInstance* fallback = Fallback()) return fallback->GlyphForBadByte(byte);
    auto it = badBytes_.find(byte);
    if (it != badBytes_.end()) return it->second;
    return badBytes_.emplace(byte, HexBox(metrics_, byte, true)).first->second;
}

// The faces fontconfig ranks for a face (its family, weight and slant), best first, whatever
// characters they have: the first of them that has a character serves it.
struct FallbackCandidates {
    FcFontSet* set = nullptr;
    ~FallbackCandidates() {
        if (set) FcFontSetDestroy(set);
    }
};

namespace {

int rankings = 0;

std::unique_ptr<FallbackCandidates> RankFaces(const std::string& family, const FaceSize& size) {
    ++rankings;
    Fontconfig().Wait();
    auto candidates = std::make_unique<FallbackCandidates>();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, ToFcWeight(size.weight));
    FcPatternAddInteger(pattern, FC_SLANT, size.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    candidates->set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    return candidates;
}

// A face that stands in for another, at the other's em size and stretch. Null when it cannot be
// opened or is not an outline face.
std::shared_ptr<FontInstance> StandIn(const std::string& path, int index, const FontMetrics& like,
                                      const FaceSize& size) {
    char key[600];
    std::snprintf(key, sizeof key, "stand-in|%s|%d|%d|%ld", path.c_str(), index, size.ppem,
                  size.xppem64);
    auto& instances = System().instances;
    auto it = instances.find(key);
    if (it != instances.end()) return it->second;
    std::shared_ptr<FontInstance> instance;
    auto face = OpenFace(path, index);
    FT_Face f = face ? face->get() : nullptr;
    if (f && FT_IS_SCALABLE(f)) {
        if (FT_Set_Char_Size(f, FT_F26Dot6(size.xppem64), FT_F26Dot6(size.ppem) * 64, 72, 72) == 0)
            instance = std::make_shared<FontInstance>(std::move(face), like, std::string());
    } else if (f && FT_HAS_COLOR(f) && f->num_fixed_sizes > 0) {
        // A colour face of bitmaps: its largest strike, scaled to the cell's height.
        int best = 0;
        for (int i = 1; i < f->num_fixed_sizes; ++i)
            if (f->available_sizes[i].height > f->available_sizes[best].height) best = i;
        const int strike = std::max<int>(f->available_sizes[best].height, 1);
        if (FT_Select_Size(f, best) == 0) {
            instance = std::make_shared<FontInstance>(std::move(face), like, std::string());
            instance->SetBitmapScale(double(like.height) / strike);
        }
    }
    instances[key] = instance;
    return instance;
}

}  // namespace

int FallbackRankings() { return rankings; }

int FaceLookups() { return lookups; }

namespace {

// Characters shown as emoji by default (their emoji presentation): the pictographs of plane 1
// and those of the BMP that are emoji unless asked for as text.
bool IsEmoji(char32_t c) {
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;
    static constexpr char32_t kBmp[] = {
        0x231A, 0x231B, 0x23E9, 0x23EA, 0x23EB, 0x23EC, 0x23F0, 0x23F3, 0x25FD, 0x25FE, 0x2614,
        0x2615, 0x2648, 0x2649, 0x264A, 0x264B, 0x264C, 0x264D, 0x264E, 0x264F, 0x2650, 0x2651,
        0x2652, 0x2653, 0x267F, 0x2693, 0x26A1, 0x26AA, 0x26AB, 0x26BD, 0x26BE, 0x26C4, 0x26C5,
        0x26CE, 0x26D4, 0x26EA, 0x26F2, 0x26F3, 0x26F5, 0x26FA, 0x26FD, 0x2705, 0x270A, 0x270B,
        0x2728, 0x274C, 0x274E, 0x2753, 0x2754, 0x2755, 0x2757, 0x2795, 0x2796, 0x2797, 0x27B0,
        0x27BF, 0x2B1B, 0x2B1C, 0x2B50, 0x2B55,
    };
    return std::find(std::begin(kBmp), std::end(kBmp), c) != std::end(kBmp);
}

}  // namespace

bool FontInstance::RenderFromOtherFace(char32_t cp, Glyph* glyph) {
    FontInstance* face = OtherFaceFor(cp);
    return face && face->Render(cp, glyph);
}

FontInstance* FontInstance::FaceFor(char32_t cp) {
    if (Has(cp)) return this;
    if (FontInstance* fallback = Fallback()) return fallback->FaceFor(cp);
    return OtherFaceFor(cp);
}

bool FontInstance::Has(char32_t cp) const {
    return face_ && FT_Get_Char_Index(face_->get(), FT_ULong(cp)) != 0;
}

FontInstance* FontInstance::OtherFaceFor(char32_t cp) {
    if (size_.ppem == 0) return nullptr;
    // Controls are shown by their code, whatever a face makes of them.
    if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) return nullptr;
    std::vector<std::shared_ptr<FontInstance>>& faces = blockFaces_[cp >> 7];
    for (const auto& face : faces)
        if (face->Has(cp)) return face.get();
    if (!candidates_) candidates_ = RankFaces(faceName_, size_);
    if (!candidates_->set) return nullptr;
    // An emoji from a colour face where one has it, else from a monochrome one; every other
    // character from a monochrome face alone.
    if (IsEmoji(cp))
        if (FontInstance* face = RankedFaceFor(cp, true)) return face;
    return RankedFaceFor(cp, false);
}

FontInstance* FontInstance::RankedFaceFor(char32_t cp, bool wantColor) {
    std::vector<std::shared_ptr<FontInstance>>& faces = blockFaces_[cp >> 7];
    for (int i = 0; i < candidates_->set->nfont; ++i) {
        FcPattern* font = candidates_->set->fonts[i];
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, FcChar32(cp)))
            continue;
        FcBool color = FcFalse;
        FcPatternGetBool(font, FC_COLOR, 0, &color);
        if (bool(color) != wantColor) continue;
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        std::shared_ptr<FontInstance> face =
            StandIn(PatternString(font, FC_FILE), index, metrics_, size_);
        if (!face || std::find(faces.begin(), faces.end(), face) != faces.end()) continue;
        Glyph probe;
        if (face->Render(cp, &probe)) {
            faces.push_back(face);
            return face.get();
        }
    }
    return nullptr;
}

namespace {

void CopyBitmap(const FT_Bitmap& bitmap, Glyph* glyph) {
    glyph->width = int(bitmap.width);
    glyph->rows = int(bitmap.rows);
    glyph->bits.assign(size_t(glyph->width) * glyph->rows, 0);
    int pitch = std::abs(bitmap.pitch);
    for (int y = 0; y < glyph->rows; ++y) {
        const unsigned char* row = bitmap.buffer + size_t(y) * pitch;
        for (int x = 0; x < glyph->width; ++x) {
            bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8)))
                                                                : row[x] >= 128;
            glyph->bits[size_t(y) * glyph->width + x] = ink ? 1 : 0;
        }
    }
}

}  // namespace

bool FontInstance::Render(char32_t cp, Glyph* glyph) {
    if (!face_) return false;
    FT_UInt index = FT_Get_Char_Index(face_->get(), FT_ULong(cp));
    return index != 0 && RenderIndex(index, glyph);
}

const Glyph& FontInstance::GlyphAt(unsigned index) {
    auto it = byIndex_.find(index);
    if (it != byIndex_.end()) return it->second;
    Glyph glyph;
    if (!RenderIndex(index, &glyph)) glyph = HexBox(metrics_, kReplacement, false);
    return byIndex_.emplace(index, std::move(glyph)).first->second;
}

hb_font_t* FontInstance::Shaper() {
    if (!shaper_ && face_) {
        shaper_ = hb_ft_font_create_referenced(face_->get());
        hb_ft_font_set_load_flags(shaper_, FT_LOAD_TARGET_MONO);
    }
    return shaper_;
}

bool FontInstance::RenderIndex(unsigned index, Glyph* glyph) {
    if (!face_) return false;
    if (bitmapScale_ > 0) return RenderColor(index, glyph);
    FT_Face f = face_->get();
    if (FT_Load_Glyph(f, index, FT_LOAD_TARGET_MONO) != 0) return false;
    FT_GlyphSlot slot = f->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return false;
    CopyBitmap(slot->bitmap, glyph);
    glyph->left = slot->bitmap_left;
    glyph->top = slot->bitmap_top;
    glyph->advance = int((slot->advance.x + 32) >> 6);
    return true;
}

// A colour glyph: the strike's premultiplied BGRA pixels scaled to the cell by averaging every
// pixel of the strike that a cell pixel covers.
bool FontInstance::RenderColor(unsigned index, Glyph* glyph) {
    FT_Face f = face_->get();
    if (FT_Load_Glyph(f, index, FT_LOAD_COLOR) != 0) return false;
    const FT_GlyphSlot slot = f->glyph;
    const FT_Bitmap& b = slot->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_BGRA || b.width == 0 || b.rows == 0) return false;
    const double k = bitmapScale_;
    const int w = std::max(1, RoundToInt(b.width * k));
    const int h = std::max(1, RoundToInt(b.rows * k));
    glyph->width = w;
    glyph->rows = h;
    glyph->left = RoundToInt(slot->bitmap_left * k);
    glyph->top = std::min(metrics_.ascent, RoundToInt(slot->bitmap_top * k));
    glyph->advance = std::max(w, RoundToInt((slot->advance.x / 64.0) * k));
    glyph->color.assign(size_t(w) * h, 0);
    glyph->bits.assign(size_t(w) * h, 0);
    const int pitch = std::abs(b.pitch);
    for (int y = 0; y < h; ++y) {
        const int y0 = int(y * int(b.rows) / h), y1 = std::max(y0 + 1, int((y + 1) * int(b.rows) / h));
        for (int x = 0; x < w; ++x) {
            const int x0 = int(x * int(b.width) / w), x1 = std::max(x0 + 1, int((x + 1) * int(b.width) / w));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const unsigned char* p = b.buffer + size_t(sy) * pitch + size_t(sx) * 4;
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const unsigned n = unsigned((y1 - y0) * (x1 - x0));
            const uint32_t blue = sum[0] / n, green = sum[1] / n, red = sum[2] / n, alpha = sum[3] / n;
            glyph->color[size_t(y) * w + x] = (alpha << 24) | (red << 16) | (green << 8) | blue;
            glyph->bits[size_t(y) * w + x] = alpha >= 128 ? 1 : 0;
        }
    }
    return true;
}

}  // namespace plat::gdi
