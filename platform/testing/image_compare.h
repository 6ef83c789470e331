// Pixel-for-pixel comparison of two images, without the test framework, so that the screenshot
// tool's check of the golden pictures and the tests' ImagesEqual say the same thing the same way.
#pragma once

#include <string>

#include "core/surface.h"

namespace plat::testing {

// Compares expected with actual pixel by pixel (the low 24 bits). Returns an empty text when they
// are the same; otherwise one line that names the first wrong pixel, row by row (its place, the
// colour expected and the colour found), or the two sizes when they differ, and says where it
// kept the pictures: name-expected.png, name-actual.png and name-diff.png in folder. The diff
// shows the expected picture faded, every differing pixel (and every pixel only one of two
// differently sized pictures has) in magenta.
std::string DescribeDifference(const Surface& expected, const Surface& actual, const std::string& name,
                               const std::string& folder);

// The diff picture of DescribeDifference.
Surface DifferenceImage(const Surface& expected, const Surface& actual);

}  // namespace plat::testing
