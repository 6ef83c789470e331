/*
 * Turns the bytes of a compiled dialog template into a DialogTemplate, and prints such a structure
 * as text. Parsing moves one Reader cursor forward through the bytes, so the order of the reads is
 * the binary layout itself: header, font if present, then the items one after another. The first
 * read that fails ends the parse with false, leaving the output partly filled. The dump uses only
 * the parsed structure, not the bytes.
 */
#include "res/dialog.h"

#include <cstdio>

namespace plat::res {

namespace {

constexpr uint32_t kSetFont = 0x40;  // DS_SETFONT

// Null for a byte outside the six known classes; ReadItem then spells the number instead, so 0x86
// becomes "#134".
const char* AtomName(uint8_t atom) {
    switch (atom) {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    }
    return nullptr;
}

// Reads little-endian fields and strings, failing once anything would lie past the end.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    // The cursor moves only after a check against size_, so it can reach the end but not pass it.
    bool Byte(uint8_t* out) {
        if (at_ >= size_) return false;
        *out = data_[at_++];
        return true;
    }
    // The low byte comes first: FE FF is 65534 unsigned, or -2 once narrowed to 16 bits.
    bool Word(int* out, bool isSigned = true) {
        uint8_t lo = 0, hi = 0;
        if (!Byte(&lo) || !Byte(&hi)) return false;
        int value = lo | (hi << 8);
        *out = isSigned ? static_cast<int16_t>(value) : value;
        return true;
    }
    bool Dword(uint32_t* out) {
        int lo = 0, hi = 0;
        // Both halves are read unsigned, since a sign-extended low half would set all the upper 16
        // bits in the OR.
        if (!Word(&lo, false) || !Word(&hi, false)) return false;
        *out = static_cast<uint32_t>(lo) | (static_cast<uint32_t>(hi) << 16);
        return true;
    }
    bool String(std::string* out) {
        out->clear();
        for (uint8_t c = 0;;) {
            if (!Byte(&c)) return false;
            if (c == 0) return true;
            *out += static_cast<char>(c);
        }
    }
    // A string, or 0xFF and a number, which is spelled "#123".
    bool Name(std::string* out) {
        // The bytes FF 7B 00 give "#123". At the end of the data this test is false and String
        // reports the failure.
        if (at_ < size_ && data_[at_] == 0xFF) {
            ++at_;
            int number = 0;
            if (!Word(&number, false)) return false;
            *out = "#" + std::to_string(number);
            return true;
        }
        return String(out);
    }
    bool Peek(uint8_t* out) const {
        if (at_ >= size_) return false;
        *out = data_[at_];
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

bool ReadItem(Reader& in, DialogItemTemplate* item) {
    if (!in.Word(&item->x) || !in.Word(&item->y) || !in.Word(&item->cx) || !in.Word(&item->cy) ||
        !in.Word(&item->id) || !in.Dword(&item->style))
        return false;
    uint8_t first = 0;
    if (!in.Peek(&first)) return false;
    // The byte is only peeked at because below 0x80 it is already the first character of the class
    // name, or its terminator.
    if (first >= 0x80) {
        in.Byte(&item->classAtom);
        const char* name = AtomName(item->classAtom);
        item->className = name ? name : "#" + std::to_string(item->classAtom);
    } else if (!in.String(&item->className)) {
        return false;
    }
    // These bytes must be consumed, or the next item would be read from the middle of this one.
    uint8_t extra = 0;
    if (!in.Name(&item->text) || !in.Byte(&extra)) return false;
    // Extra creation data is skipped.
    for (uint8_t skipped = 0; extra > 0; --extra)
        if (!in.Byte(&skipped)) return false;
    return true;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Escaping both characters keeps a quote inside the text distinct from the closing one:
        // a"b prints as "a\"b".
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

std::string Box(int x, int y, int cx, int cy) {
    return "at " + std::to_string(x) + "," + std::to_string(y) + " size " + std::to_string(cx) + "x" +
           std::to_string(cy);
}

}  // namespace

bool ParseDialogTemplate(const uint8_t* data, size_t size, DialogTemplate* out) {
    if (data == nullptr) return false;
    Reader in(data, size);
    *out = DialogTemplate{};
    uint8_t count = 0;
    if (!in.Dword(&out->style) || !in.Byte(&count) || !in.Word(&out->x) || !in.Word(&out->y) ||
        !in.Word(&out->cx) || !in.Word(&out->cy) || !in.Name(&out->menu) || !in.String(&out->className) ||
        !in.String(&out->caption))
        return false;
    // The font fields are in the data only when the style bit is set; reading them without it
    // would swallow the start of the first item.
    if ((out->style & kSetFont) && (!in.Word(&out->fontSize) || !in.String(&out->fontFace))) return false;
    // The count came from one byte, so a short input can make this allocate 255 items at most.
    out->items.resize(count);
    for (DialogItemTemplate& item : out->items)
        if (!ReadItem(in, &item)) return false;
    return true;
}

std::string DumpDialogTemplate(const DialogTemplate& dialog) {
    std::string out = "dialog style " + Hex(dialog.style) + " " + Box(dialog.x, dialog.y, dialog.cx, dialog.cy) +
                      " menu " + Quoted(dialog.menu) + " class " + Quoted(dialog.className) + " caption " +
                      Quoted(dialog.caption);
    if (dialog.style & kSetFont) out += " font " + std::to_string(dialog.fontSize) + " " + Quoted(dialog.fontFace);
    out += "\n";
    for (const DialogItemTemplate& item : dialog.items)
        out += "  item id " + std::to_string(item.id) + " class " + item.className + " style " + Hex(item.style) +
               " " + Box(item.x, item.y, item.cx, item.cy) + " text " + Quoted(item.text) + "\n";
    return out;
}

}  // namespace plat::res
