// PNG files of surfaces: the headless backend's screenshots and the test harness's image files.
// Images are written as 8-bit RGB without alpha; reading accepts any PNG that libpng can turn into
// 8-bit RGB (palette, grey and alpha images included; alpha is composed over black).
#pragma once

#include <string>

#include "core/surface.h"

namespace plat::host {

// Writes image to path. The file appears complete or not at all: it is written beside the
// target under a temporary name and renamed over it, so a viewer watching the file never reads
// half an image. Returns false when the file cannot be written or the image is empty.
bool WritePngFile(const Surface& image, const std::string& path);

// Reads path into *image. Returns false (leaving *image unchanged) when the file is missing or
// is not a readable PNG.
bool ReadPngFile(const std::string& path, Surface* image);

}  // namespace plat::host
