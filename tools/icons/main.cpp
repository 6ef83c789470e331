// ruvex_icons ICON.ico THEME_DIR NAME SIZE...: writes the icon as THEME_DIR/SxS/apps/NAME.png
// for each size S, the pictures of a desktop icon theme (see icon_export.h for how each size is
// made). Any problem is printed as one line and the exit status is 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "icons/icon_export.h"

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "ruvex_icons: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: ruvex_icons ICON.ico THEME_DIR NAME SIZE...\n");
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) return Fail(std::string("cannot read ") + argv[1]);
    const std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<icons::Rgba> images;
    std::string error;
    if (!icons::DecodeIcon(data.data(), data.size(), &images, &error)) return Fail(std::string(argv[1]) + ": " + error);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) return Fail(std::string("not a size: ") + argv[i]);
        const std::string side = std::to_string(size);
        const std::string folder = std::string(argv[2]) + "/" + side + "x" + side + "/apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) return Fail("cannot make " + folder + ": " + ec.message());
        if (!icons::WritePng(icons::IconAtSize(images, size), folder + "/" + argv[3] + ".png", &error)) return Fail(error);
    }
    return 0;
}
