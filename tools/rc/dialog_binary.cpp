/*
 * Copies a parsed dialog field by field into the platform's template structure, has that structure
 * checked, and then serialises it into bytes. The layout itself belongs to the formats code; this
 * side only maps fields, so a new dialog or control field has to be copied here to reach the
 * output.
 */
#include "rc/dialog_binary.h"

#include "formats/dialog_template.h"

namespace rc {

namespace {

plat::formats::DialogItemTemplate Item(const DialogControl& control) {
    plat::formats::DialogItemTemplate item;
    item.x = control.x;
    item.y = control.y;
    item.cx = control.cx;
    item.cy = control.cy;
    item.id = control.id;
    item.style = control.style;
    // The parser fills either the atom or the name; both are handed on, and an atom of 0 means the
    // name counts.
    item.classAtom = control.cls.atom;
    item.className = control.cls.name;
    item.text = control.text;
    return item;
}

}  // namespace

bool CompileDialog(const Dialog& dialog, std::vector<uint8_t>* out, std::string* error) {
    plat::formats::DialogTemplate binary;
    binary.style = dialog.style;
    binary.x = dialog.x;
    binary.y = dialog.y;
    binary.cx = dialog.cx;
    binary.cy = dialog.cy;
    binary.menu = dialog.menu;
    binary.className = dialog.className;
    binary.caption = dialog.caption;
    binary.fontSize = dialog.fontSize;
    binary.fontFace = dialog.fontFace;
    for (const DialogControl& control : dialog.controls) binary.items.push_back(Item(control));
    std::string problem;
    // Checked before out is touched, so a dialog that does not fit leaves the caller's bytes as
    // they were.
    if (!plat::formats::FitsDialogTemplate(binary, &problem)) {
        *error = "dialog " + dialog.name + ": " + problem;
        return false;
    }
    out->clear();
    return plat::formats::WriteDialogTemplate(binary, out);
}

}  // namespace rc
