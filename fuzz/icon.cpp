// The icon and cursor decoders on any bytes: they must stay within their input, and the
// resource compiler's check must accept exactly the files they decode.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/images.h"
#include "rc/image_check.h"
#include "res/icon_file.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckImage(const plat::MaskedImage& image) {
    Require(image.width > 0 && image.height > 0);
    size_t pixels = size_t(image.width) * size_t(image.height);
    Require(image.color.size() == pixels && image.andMask.size() == pixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::string problem;
    plat::IconImage icon;
    bool isIcon = plat::res::DecodeIconFile(bytes.data(), bytes.size(), &icon);
    Require(isIcon == rc::CheckImageFile(rc::FileKind::Icon, bytes, &problem));
    if (isIcon) CheckImage(icon);
    plat::CursorImage cursor;
    bool isCursor = plat::res::DecodeCursorFile(bytes.data(), bytes.size(), &cursor);
    Require(isCursor == rc::CheckImageFile(rc::FileKind::Cursor, bytes, &problem));
    if (isCursor) {
        CheckImage(cursor);
        Require(cursor.hotX >= 0 && cursor.hotX < cursor.width && cursor.hotY >= 0 && cursor.hotY < cursor.height);
    }
    return 0;
}
