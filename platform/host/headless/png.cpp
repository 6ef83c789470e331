#include "host/headless/headless.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat::host {

// libpng's simplified interface reports errors through return values instead of longjmp, so
// none of this code jumps over a destructor.

bool WritePngFile(const Surface& image, const std::string& path, std::string* why) {
    if (image.width <= 0 || image.height <= 0) {
        if (why) *why = "the image is empty";
        return false;
    }
    std::vector<png_byte> rgb(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        rgb[i * 3 + 0] = png_byte(image.pixels[i] >> 16);
        rgb[i * 3 + 1] = png_byte(image.pixels[i] >> 8);
        rgb[i * 3 + 2] = png_byte(image.pixels[i]);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    const std::string temp = path + ".part";
    errno = 0;
    bool ok = png_image_write_to_file(&png, temp.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    // libpng's own message when the host gave no reason (its file calls set errno).
    if (!ok && why) *why = errno ? std::strerror(errno) : png.message;
    png_image_free(&png);
    if (ok) {
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
        if (!ok && why) *why = std::strerror(errno);
    }
    if (!ok) std::remove(temp.c_str());
    return ok;
}

bool ReadPngFile(const std::string& path, Surface* image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    // Refuses absurd sizes before allocating: no screen or test image comes near this.
    if (png.width == 0 || png.height == 0 || png.width > 1u << 15 || png.height > 1u << 15) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(png));
    // Alpha, if the file has any, is composed over black, which keeps opaque pixels as they are.
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&png, &black, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    Surface out(int(png.width), int(png.height));
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = MakePixel(rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]);
    png_image_free(&png);
    *image = std::move(out);
    return true;
}

}  // namespace plat::host
