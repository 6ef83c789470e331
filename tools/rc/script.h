// What a resource script says, as the parser hands it to the emitter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rc/diagnostic.h"

namespace rc {

enum class FileKind { Bitmap, Icon, Cursor };

// NAME BITMAP|ICON|CURSOR "path": a resource whose bytes are a file's.
struct FileResource {
    std::string name;
    FileKind kind = FileKind::Bitmap;
    std::string path;  // as written, relative to the script's folder unless absolute
    SourcePos pathPos;
};

// The class of a dialog control: one of the predefined classes by its one-byte number
// (0x80 button ... 0x85 combo box), or a class name.
struct ControlClass {
    uint8_t atom = 0;  // 0 when name is used
    std::string name;
};

struct DialogControl {
    std::string text;
    int id = 0;
    ControlClass cls;
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    std::string name;
    int x = 0, y = 0, cx = 0, cy = 0;
    uint32_t style = 0;
    std::string caption;
    std::string menu;
    std::string className;
    int fontSize = 0;  // with fontFace, only when style has DS_SETFONT
    std::string fontFace;
    std::vector<DialogControl> controls;
};

struct Script {
    std::vector<FileResource> files;
    std::vector<Dialog> dialogs;
};

}  // namespace rc
