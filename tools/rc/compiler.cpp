/*
 * Compiles a resource script into generated source text, together with the list of files it was
 * read from. CompileScript parses the script, turns each image file and then each dialog into a
 * named block of bytes, and hands them all to EmitTable. It stops at the first problem and
 * describes it in the Diagnostic. DepfileText and WriteIfChanged serve the build around it: one
 * formats the dependencies as a make rule, the other writes text to disk only when it differs.
 */
#include "rc/compiler.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "rc/dialog_binary.h"
#include "rc/emitter.h"
#include "rc/image_check.h"
#include "rc/parser.h"

namespace rc {

namespace {

using plat::res::ResourceType;

// An icon or cursor file is one group: its directory and images stay together.
ResourceType TypeOf(FileKind kind) {
    switch (kind) {
    case FileKind::Bitmap: return ResourceType::Bitmap;
    case FileKind::Icon: return ResourceType::GroupIcon;
    case FileKind::Cursor: return ResourceType::GroupCursor;
    }
    return ResourceType::Bitmap;
}

// Returns false so that callers can report and leave in one statement. The file name is not
// touched here; CompileScript sets it beforehand.
bool Fail(Diagnostic* error, SourcePos pos, std::string message) {
    error->pos = pos;
    error->message = std::move(message);
    return false;
}

// Reads and checks the file of one BITMAP, ICON or CURSOR statement.
bool LoadFile(const std::filesystem::path& folder, const FileResource& file, Compilation* result,
              EmitEntry* entry, Diagnostic* error) {
    std::filesystem::path path = folder / file.path;  // an absolute path replaces the folder
    std::string contents;
    if (!ReadFile(path.string(), &contents))
        return Fail(error, file.pathPos, "cannot read " + file.path);
    // Recorded before the image is checked, so a readable file with bad contents is still listed
    // as a dependency.
    result->dependencies.push_back(path.string());
    entry->type = TypeOf(file.kind);
    entry->name = file.name;
    entry->data.assign(contents.begin(), contents.end());
    std::string problem;
    if (!CheckImageFile(file.kind, entry->data, &problem))
        return Fail(error, file.pathPos, file.path + ": " + problem);
    return true;
}

}  // namespace

bool ReadFile(const std::string& path, std::string* contents) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems, so it is refused explicitly.
    if (std::filesystem::is_directory(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Tests the input stream, not the buffer: inserting an empty file sets the buffer's fail bit,
    // yet an empty file is a valid read giving an empty string.
    if (in.bad()) return false;
    *contents = buffer.str();
    return true;
}

bool CompileScript(const std::string& scriptPath, Compilation* result, Diagnostic* error) {
    *result = Compilation{};
    error->file = scriptPath;
    std::string text;
    if (!ReadFile(scriptPath, &text)) return Fail(error, {0, 0}, "cannot read the script");
    result->dependencies.push_back(scriptPath);
    Script script;
    if (!ParseScript(text, scriptPath, &script, error)) return false;

    // Image paths in the script are relative to the script's own folder, not to the current
    // directory.
    std::filesystem::path folder = std::filesystem::path(scriptPath).parent_path();
    std::vector<EmitEntry> entries;
    for (const FileResource& file : script.files) {
        EmitEntry entry;
        if (!LoadFile(folder, file, result, &entry, error)) return false;
        entries.push_back(std::move(entry));
    }
    for (const Dialog& dialog : script.dialogs) {
        EmitEntry entry{ResourceType::Dialog, dialog.name, {}};
        std::string problem;
        // Position {0, 0} stands for no known place, as with an unreadable script, so the message
        // has to identify the dialog problem alone.
        if (!CompileDialog(dialog, &entry.data, &problem)) return Fail(error, {0, 0}, problem);
        entries.push_back(std::move(entry));
    }
    result->source = EmitTable(entries, std::filesystem::path(scriptPath).filename().string());
    return true;
}

std::string DepfileText(const std::string& target, const std::vector<std::string>& dependencies) {
    auto escape = [](const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#' || c == '\\') out += '\\';
            if (c == '$') out += '$';
            out += c;
        }
        return out;
    };
    std::string out = escape(target) + ":";
    for (const std::string& dependency : dependencies) out += " \\\n  " + escape(dependency);
    return out + "\n";
}

bool WriteIfChanged(const std::string& path, const std::string& text, std::string* error) {
    std::string existing;
    // Leaving an identical file untouched keeps its modification time, so steps that depend on it
    // need not run again.
    if (ReadFile(path, &existing) && existing == text) return true;
    std::filesystem::path target(path);
    std::error_code ec;
    // A failure here is not reported directly; it surfaces when the temporary file cannot be
    // opened.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    // Write beside the target and rename, so that a failed write never leaves half a file.
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the last buffered bytes, so a full disk shows in the test below, before
        // the rename replaces the old file.
        out.close();
        if (!out) {
            *error = "cannot write " + temporary;
            return false;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) {
        *error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace rc
