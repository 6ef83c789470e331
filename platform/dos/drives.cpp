/*
 * Parses the drive map and translates between DOS path text and lists of host name components.
 * ParseDriveMap produces the drives, PlaceAt then chooses the current one and its directory, and
 * ResolvePath reads both to turn a path into a drive index and components without changing the
 * table. Directories are held as host names; DOS spelling appears only in DosText and in the
 * length checks. Table() holds the shared state, while the other functions work on what they are
 * given.
 */
#include "dos/drives.h"

#include <stdlib.h>

#include <memory>

#include "core/quoted.h"
#include "win16.h"

namespace plat::dos {
namespace {

bool IsSeparator(char c) { return c == '\\'; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Canonical(std::string folder) {
    // realpath allocates its result when given a null buffer, so free must release it.
    std::unique_ptr<char, decltype(&free)> real(realpath(folder.c_str(), nullptr), &free);
    if (real) return real.get();
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // A folder that does not resolve keeps its text without trailing slashes, as Below needs: with
    // "/mnt/d/", the cwd "/mnt/d/x" would fail the test for '/' after the prefix.
    return folder;
}

bool ParseItem(std::string_view item, Drive* drive, std::string* error) {
    // At least three characters are required, so folder[0] below exists.
    if (item.size() < 3 || item[1] != '=' || !IsLetter(item[0])) {
        *error = Quoted(item) + " is not LETTER=FOLDER (a letter A-Z, '=', a folder)";
        return false;
    }
    std::string_view folder = item.substr(2);
    if (folder[0] != '/') {
        *error = std::string("the folder ") + Quoted(folder) + " of drive " + Upper(item[0]) +
                 ": is not an absolute path";
        return false;
    }
    // Items are separated by ';': a line break in one is a mistaken separator, not a folder.
    if (folder.find_first_of("\n\r") != std::string_view::npos) {
        *error = std::string("the folder ") + Quoted(folder) + " of drive " + Upper(item[0]) +
                 ": holds a line break (items are separated by ';')";
        return false;
    }
    drive->letter = Upper(item[0]);
    drive->folder = Canonical(std::string(folder));
    return true;
}

// Length of the DOS text of components on a drive, without building it.
size_t TextLength(const std::vector<std::string>& components) {
    // Starts from the three characters of "C:\"; components A and B give 3 + 2 + 2 - 1 = 6 for
    // "C:\A\B", since no separator follows the last.
    size_t length = 3;
    for (const std::string& c : components) length += DosNameLength(c) + 1;
    return components.empty() ? length : length - 1;
}

// The components of cwd below folder, or false when folder does not contain cwd.
bool Below(std::string_view folder, std::string_view cwd, std::vector<std::string>* components) {
    if (folder != "/") {
        if (cwd.substr(0, folder.size()) != folder) return false;
        // The prefix must end at a component boundary: "/mnt/d" does not contain "/mnt/data".
        if (cwd.size() > folder.size() && cwd[folder.size()] != '/') return false;
        cwd.remove_prefix(folder.size());
    }
    components->clear();
    for (size_t pos = 0; pos < cwd.size();) {
        size_t end = cwd.find('/', pos);
        if (end == std::string_view::npos) end = cwd.size();
        if (end > pos) components->emplace_back(cwd.substr(pos, end - pos));
        pos = end + 1;
    }
    return true;
}

}  // namespace

Drive* DriveTable::Find(char letter) {
    for (Drive& d : drives)
        if (d.letter == Upper(letter)) return &d;
    return nullptr;
}

bool ParseDriveMap(std::string_view mapText, std::vector<Drive>* drives, std::string* error) {
    if (mapText.empty()) mapText = "C=/";
    std::vector<Drive> parsed;
    // After a trailing ';' pos equals the size, and one more pass sees an empty item. An item that
    // ends the text sets pos past the size and stops the loop.
    for (size_t pos = 0; pos <= mapText.size();) {
        size_t end = mapText.find(';', pos);
        if (end == std::string_view::npos) end = mapText.size();
        std::string_view item = mapText.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty()) continue;  // "C=/;" and ";;" are harmless
        Drive drive;
        if (!ParseItem(item, &drive, error)) return false;
        // Letters are already upper case here, so "c=/a;C=/b" is refused as well.
        for (const Drive& other : parsed) {
            if (other.letter == drive.letter) {
                *error = std::string("drive ") + drive.letter + ": is mapped twice";
                return false;
            }
        }
        parsed.push_back(std::move(drive));
    }
    // Reached by text made of separators alone, such as ";".
    if (parsed.empty()) {
        *error = "no drive is mapped";
        return false;
    }
    *drives = std::move(parsed);
    return true;
}

void PlaceAt(DriveTable* table, std::string_view cwd) {
    size_t best = table->drives.size(), bestLength = 0;
    std::vector<std::string> components, bestComponents;
    for (size_t i = 0; i < table->drives.size(); ++i) {
        const std::string& folder = table->drives[i].folder;
        if (!Below(folder, cwd, &components)) continue;
        // The longest containing folder wins: for cwd /mnt/d/work, D=/mnt/d beats C=/ and leaves
        // the component "work". On equal length the earlier drive stays.
        if (best == table->drives.size() || folder.size() > bestLength) {
            best = i;
            bestLength = folder.size();
            bestComponents = components;
        }
    }
    for (Drive& d : table->drives) d.directory.clear();
    table->current = 0;
    if (best == table->drives.size()) return;
    while (TextLength(bestComponents) >= DOS_MAX_PATH) bestComponents.pop_back();
    // Trailing components have been dropped by now until the text is shorter than DOS_MAX_PATH,
    // the same limit that ResolvePath keeps.
    table->current = best;
    table->drives[best].directory = std::move(bestComponents);
}

bool ResolvePath(const DriveTable& table, std::string_view path, Location* out, bool* bareDrive) {
    if (table.drives.empty()) return false;
    size_t drive = table.current;
    bool named = path.size() >= 2 && path[1] == ':';
    if (named) {
        drive = table.drives.size();
        for (size_t i = 0; i < table.drives.size(); ++i)
            if (table.drives[i].letter == Upper(path[0])) drive = i;
        if (drive == table.drives.size()) return false;
        path.remove_prefix(2);
    }
    // Written before the components are checked, so a later failure leaves it changed, while an
    // unmapped letter returns without touching it.
    if (bareDrive) *bareDrive = named && path.empty();
    Location result;
    result.drive = drive;
    // Without a leading '\' the path starts from the chosen drive's own directory: with D: at \A,
    // "D:x" becomes \A\x even while C: is current.
    if (path.empty() || !IsSeparator(path[0])) result.components = table.drives[drive].directory;
    for (size_t pos = 0; pos <= path.size();) {
        size_t end = pos;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        std::string_view part = path.substr(pos, end - pos);
        pos = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!result.components.empty()) result.components.pop_back();
            continue;
        }
        std::string name;
        if (!HostName(part, &name)) return false;
        result.components.push_back(std::move(name));
    }
    // A text of exactly DOS_MAX_PATH characters is refused too. *out is written only after this
    // last check, so a failure leaves it as it was.
    if (TextLength(result.components) >= DOS_MAX_PATH) return false;
    *out = std::move(result);
    return true;
}

std::string DosText(char letter, const std::vector<std::string>& components) {
    std::string text;
    text.reserve(TextLength(components));
    text += letter;
    text += ":\\";
    for (size_t i = 0; i < components.size(); ++i) {
        if (i) text += '\\';
        text += DosName(components[i]);
    }
    return text;
}

// Both results are views into path, so its text must outlive them. A trailing '\' gives an empty
// last part: "C:\A\" splits into "C:\A" and "".
void SplitLast(std::string_view path, std::string_view* directory, std::string_view* last) {
    size_t cut = path.find_last_of('\\');
    if (cut == std::string_view::npos) {
        cut = path.size() >= 2 && path[1] == ':' ? 2 : 0;
        *directory = path.substr(0, cut);
        *last = path.substr(cut);
        return;
    }
    *last = path.substr(cut + 1);
    // Keep the separator when it is the root's own ("C:\", "\").
    bool root = cut == 0 || (cut == 2 && path[1] == ':');
    *directory = path.substr(0, root ? cut + 1 : cut);
}

// Built on first use with no drives, and ResolvePath fails on it until some are set.
DriveTable& Table() {
    static DriveTable table;
    return table;
}

}  // namespace plat::dos
