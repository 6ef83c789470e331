/*
 * Turns the platform's masked pictures, a colour array plus an AND mask, into SDL cursors and
 * surfaces. MakeCursor checks the picture and picks one of two routes: packed one-bit planes at
 * scale 1, or an enlarged ARGB surface above it. MakeColorSurface also serves callers outside, so
 * it checks its input itself. Nothing is kept between calls, and what is returned belongs to the
 * caller.
 */
#include "host/sdl/cursor.h"

#include <vector>

namespace plat::host::sdl {

namespace {

// The weights add up to 1000, so the brightness is compared with 128 in whole numbers: pure green
// gives 149685 and is light, pure red gives 76245 and is dark.
bool IsLight(Pixel p) {
    const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
    return r * 299 + g * 587 + b * 114 >= 128 * 1000;
}

// SDL's two-colour cursor: data 1 mask 1 black, data 0 mask 1 white, data 0 mask 0 transparent,
// data 1 mask 0 inverted. Rows are padded to whole bytes with transparent pixels.
SDL_Cursor* MakeMonochrome(const CursorImage& image) {
    const int stride = (image.width + 7) / 8;
    std::vector<Uint8> data(size_t(stride) * image.height), mask(data.size());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const size_t i = size_t(y) * image.width + x;
            const bool transparent = image.andMask[i] != 0;
            const bool light = IsLight(image.color[i]);
            // Opaque light pixels need data 0 (white), but masked light ones need data 1
            // (inverted), so the mask flips the meaning of light.
            const bool data_bit = transparent ? light : !light;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            const Uint8 bit = Uint8(0x80 >> (x % 8));
            const size_t at = size_t(y) * stride + x / 8;
            if (data_bit) data[at] |= bit;
            if (!transparent) mask[at] |= bit;
        }
    }
    return SDL_CreateCursor(data.data(), mask.data(), stride * 8, image.height, image.hotX, image.hotY);
}

// The pixel a colour picture shows for one pixel of a masked image, as 0xAARRGGBB.
Uint32 ColorPixel(uint8_t and_bit, Pixel color) {
    if (!and_bit) return 0xFF000000u | (color & 0xFFFFFF);
    return (color & 0xFFFFFF) == 0 ? 0 : 0xFF000000u;  // transparent, or inverted shown black
}

SDL_Cursor* MakeScaledColor(const CursorImage& image, int scale) {
    SDL_Surface* surface = MakeColorSurface(image, scale);
    if (!surface) return nullptr;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX * scale, image.hotY * scale);
    SDL_FreeSurface(surface);
    return cursor;
}

// Both builders index the arrays without further checks, so this test keeps their reads in range;
// longer arrays pass.
bool Complete(const MaskedImage& image) {
    const size_t count = size_t(image.width) * image.height;
    return image.width > 0 && image.height > 0 && image.andMask.size() >= count && image.color.size() >= count;
}

}  // namespace

SDL_Surface* MakeColorSurface(const MaskedImage& image, int scale) {
    if (!Complete(image) || scale < 1) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, image.width * scale, image.height * scale,
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer
        // before the cast.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // Whole-number division repeats source pixels: at scale 3, x = 0 to 2 read column 0
            // and x = 3 reads column 1.
            const size_t i = size_t(y / scale) * image.width + x / scale;
            row[x] = ColorPixel(image.andMask[i], image.color[i]);
        }
    }
    return surface;
}

SDL_Cursor* MakeCursor(const CursorImage& image, int scale) {
    if (!Complete(image)) return nullptr;
    return scale > 1 ? MakeScaledColor(image, scale) : MakeMonochrome(image);
}

}  // namespace plat::host::sdl
