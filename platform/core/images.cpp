/*
 * Draws a masked picture pixel by pixel after cutting its rectangle to the clip and the target.
 */
#include "core/images.h"

namespace plat {

void DrawMasked(Surface& target, const MaskedImage& image, int x, int y, const Rect& clip) {
    Rect area = Rect{x, y, x + image.width, y + image.height}.Intersect(clip).Intersect(
        target.Bounds());
    for (int ty = area.top; ty < area.bottom; ++ty)
        for (int tx = area.left; tx < area.right; ++tx) {
            // Counted from the unclipped corner: with x = -2, target column 0 takes image column
            // 2.
            size_t i = size_t(ty - y) * image.width + (tx - x);
            Pixel& dst = target.At(tx, ty);
            dst = image.andMask[i] ? (dst ^ image.color[i]) : image.color[i];
        }
}

}  // namespace plat
