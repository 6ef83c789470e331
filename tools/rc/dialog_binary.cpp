#include "rc/dialog_binary.h"

namespace rc {

namespace {

void Word(std::vector<uint8_t>* out, int value) {
    out->push_back(static_cast<uint8_t>(value & 0xFF));
    out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void Dword(std::vector<uint8_t>* out, uint32_t value) {
    Word(out, static_cast<int>(value & 0xFFFF));
    Word(out, static_cast<int>(value >> 16));
}

void Text(std::vector<uint8_t>* out, const std::string& text) {
    out->insert(out->end(), text.begin(), text.end());
    out->push_back(0);
}

void Item(std::vector<uint8_t>* out, const DialogControl& control) {
    Word(out, control.x);
    Word(out, control.y);
    Word(out, control.cx);
    Word(out, control.cy);
    Word(out, control.id);
    Dword(out, control.style);
    if (control.cls.atom != 0)
        out->push_back(control.cls.atom);
    else
        Text(out, control.cls.name);
    Text(out, control.text);
    out->push_back(0);  // no extra data
}

}  // namespace

bool CompileDialog(const Dialog& dialog, std::vector<uint8_t>* out, std::string* error) {
    if (dialog.controls.size() > 255) {
        *error = "dialog " + dialog.name + " has more than 255 controls";
        return false;
    }
    out->clear();
    Dword(out, dialog.style);
    out->push_back(static_cast<uint8_t>(dialog.controls.size()));
    Word(out, dialog.x);
    Word(out, dialog.y);
    Word(out, dialog.cx);
    Word(out, dialog.cy);
    Text(out, dialog.menu);
    Text(out, dialog.className);
    Text(out, dialog.caption);
    if (dialog.style & kDialogSetFont) {
        Word(out, dialog.fontSize);
        Text(out, dialog.fontFace);
    }
    for (const DialogControl& control : dialog.controls) Item(out, control);
    return true;
}

}  // namespace rc
