// Dialog templates on any bytes: reading stays within the input, and a template that reads
// writes back to one that reads as the same dialog.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/dialog_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    plat::formats::DialogTemplate dialog;
    if (!plat::formats::ParseDialogTemplate(bytes.data(), bytes.size(), &dialog)) return 0;
    std::vector<uint8_t> written;
    if (!plat::formats::WriteDialogTemplate(dialog, &written)) std::abort();
    plat::formats::DialogTemplate again;
    if (!plat::formats::ParseDialogTemplate(written.data(), written.size(), &again)) std::abort();
    if (plat::formats::DumpDialogTemplate(again) != plat::formats::DumpDialogTemplate(dialog)) std::abort();
    return 0;
}
