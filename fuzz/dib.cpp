// The bitmap decoder on any bytes, as a .bmp file and as a bare DIB: it must stay within its
// input, and the resource compiler's check must accept exactly the .bmp files it decodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/surface.h"
#include "rc/image_check.h"
#include "res/dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that any read past it is caught.
    std::vector<uint8_t> bytes(data, data + size);
    plat::Surface picture;
    bool decoded = plat::res::DecodeBitmap(bytes.data(), bytes.size(), &picture);
    if (decoded && (picture.width <= 0 || picture.height <= 0 ||
                    picture.pixels.size() != size_t(picture.width) * size_t(picture.height)))
        std::abort();
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
        std::string problem;
        bool accepted = rc::CheckImageFile(rc::FileKind::Bitmap, bytes, &problem);
        if (accepted != decoded || (!accepted && problem.empty())) std::abort();
    }
    return 0;
}
