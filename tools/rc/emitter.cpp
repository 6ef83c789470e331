/*
 * Builds the generated source as one string: an array for each entry's bytes, then the table rows
 * that point at those arrays, then the function that returns the table. Arrays and rows are tied
 * together by the entry's index alone, so both loops must number the entries in the same way.
 */
#include "rc/emitter.h"

#include <cstdio>

namespace rc {

namespace {

// A C string literal of text, with every byte that is not plain printable ASCII escaped.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            // Always three octal digits, so that a digit following in the text cannot join the
            // escape: a newline becomes \012. A question mark comes this way too, since two in a
            // row could begin a trigraph.
            char octal[8];
            std::snprintf(octal, sizeof octal, "\\%03o", c);
            out += octal;
        }
    }
    return out + "\"";
}

void Bytes(std::string* out, size_t index, const std::vector<uint8_t>& data) {
    *out += "const uint8_t kData" + std::to_string(index) + "[] = {";
    for (size_t i = 0; i < data.size(); ++i) {
        char byte[8];
        // Each byte brings its own comma; an initializer list may end with one.
        std::snprintf(byte, sizeof byte, "0x%02X,", data[i]);
        *out += (i % 16 == 0) ? "\n    " : " ";
        *out += byte;
    }
    // An array may not be empty; the size stored in the table stays the true one.
    if (data.empty()) *out += "0";
    *out += "\n};\n\n";
}

}  // namespace

std::string EmitTable(const std::vector<EmitEntry>& entries, const std::string& source,
                      const std::string& header, const std::string& function) {
    std::string out = "// Made by ruvex_rc from " + source + "; edit the script, not this file.\n";
    out += "#include \"" + header + "\"\n\n#include <cstdint>\n\nnamespace {\n\n";
    for (size_t i = 0; i < entries.size(); ++i) Bytes(&out, i, entries[i].data);
    out += "const plat::res::ResourceEntry kEntries[] = {\n";
    for (size_t i = 0; i < entries.size(); ++i) {
        const EmitEntry& e = entries[i];
        // Pasted after "ResourceType::" below, so this name must be spelled exactly like the
        // enumerator.
        std::string type = plat::res::ResourceTypeName(e.type);
        std::string data = "kData" + std::to_string(i);
        out += "    {plat::res::ResourceType::" + type + ", " + Literal(e.name) + ", " + data + ", " +
               std::to_string(e.data.size()) + "},\n";
    }
    // With no entries the array still needs one row; the count written below stays 0, so the row
    // is not part of the table.
    if (entries.empty()) out += "    {plat::res::ResourceType::Bitmap, \"\", nullptr, 0},\n";
    out += "};\n\n}  // namespace\n\n";
    out += "const plat::res::ResourceTable& " + function + "() {\n";
    out += "    static const plat::res::ResourceTable table = {kEntries, " + std::to_string(entries.size()) + "};\n";
    out += "    return table;\n}\n";
    return out;
}

}  // namespace rc
