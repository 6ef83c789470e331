// The resource script compiler on any text: the lexer and parser, the dialogs compiled to
// templates, and the table's source. A dialog the compiler writes must load as the same dialog.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dialog_template.h"
#include "rc/dialog_binary.h"
#include "rc/emitter.h"
#include "rc/parser.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// The template read back is the dialog of the script: its numbers as the 16-bit fields keep
// them, every name and text as it was written.
void CheckLoaded(const rc::Dialog& dialog, const plat::formats::DialogTemplate& loaded) {
    auto word = [](int value) { return static_cast<int16_t>(value); };
    Require(loaded.style == dialog.style);
    Require(loaded.x == word(dialog.x) && loaded.y == word(dialog.y) && loaded.cx == word(dialog.cx) &&
            loaded.cy == word(dialog.cy));
    Require(loaded.menu == dialog.menu && loaded.className == dialog.className && loaded.caption == dialog.caption);
    if (dialog.style & plat::formats::kDialogSetFont)
        Require(loaded.fontSize == word(dialog.fontSize) && loaded.fontFace == dialog.fontFace);
    Require(loaded.items.size() == dialog.controls.size());
    for (size_t i = 0; i < loaded.items.size(); ++i) {
        const plat::formats::DialogItemTemplate& item = loaded.items[i];
        const rc::DialogControl& control = dialog.controls[i];
        Require(item.id == word(control.id) && item.style == control.style && item.text == control.text);
        Require(item.x == word(control.x) && item.y == word(control.y) && item.cx == word(control.cx) &&
                item.cy == word(control.cy));
        Require(item.classAtom == control.cls.atom);
        if (control.cls.atom == 0) Require(item.className == control.cls.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    rc::Script script;
    rc::Diagnostic error;
    if (!rc::ParseScript(text, "fuzz.rc", &script, &error)) {
        Require(!error.message.empty() && error.pos.line >= 1 && error.pos.column >= 1);
        return 0;
    }
    std::vector<rc::EmitEntry> entries;
    for (const rc::FileResource& file : script.files)
        entries.push_back({plat::res::ResourceType::Bitmap, file.name, {}});
    for (const rc::Dialog& dialog : script.dialogs) {
        rc::EmitEntry entry{plat::res::ResourceType::Dialog, dialog.name, {}};
        std::string problem;
        if (!rc::CompileDialog(dialog, &entry.data, &problem)) {
            Require(!problem.empty());
            continue;
        }
        plat::formats::DialogTemplate loaded;
        Require(plat::formats::ParseDialogTemplate(entry.data.data(), entry.data.size(), &loaded));
        CheckLoaded(dialog, loaded);
        entries.push_back(std::move(entry));
    }
    std::string source = rc::EmitTable(entries, "fuzz.rc");
    Require(!source.empty());
    return 0;
}
