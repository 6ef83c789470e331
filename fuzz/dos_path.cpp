// DOS path text and the DOS spelling of host names on any bytes, against a fixed drive table
// (no host folder is touched): resolution gives a location whose own text resolves to it again
// and fits a DOS path; every host name's spelling reads back to it, and every DOS name that
// reads as a host name is that name's spelling.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dos/drives.h"
#include "win16.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

const plat::dos::DriveTable& Drives() {
    static const plat::dos::DriveTable table = [] {
        plat::dos::DriveTable t;
        t.drives = {{'C', "/", {"home", "me"}}, {'D', "/srv/d", {"work", "a:b"}}, {'E', "/srv/e", {}}};
        t.current = 1;
        return t;
    }();
    return table;
}

void CheckResolution(std::string_view path) {
    const plat::dos::DriveTable& table = Drives();
    plat::dos::Location where;
    bool bare = false;
    if (!plat::dos::ResolvePath(table, path, &where, &bare)) return;
    Require(where.drive < table.drives.size());
    for (const std::string& name : where.components)
        Require(!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos);
    const std::string text = plat::dos::DosText(table.drives[where.drive].letter, where.components);
    Require(text.size() < DOS_MAX_PATH);
    plat::dos::Location again;
    Require(plat::dos::ResolvePath(table, text, &again));
    Require(again.drive == where.drive && again.components == where.components);
    std::string_view directory, last;
    plat::dos::SplitLast(path, &directory, &last);
    Require(directory.size() + last.size() <= path.size());
}

void CheckSpelling(std::string_view bytes) {
    // As a host name: any bytes but '/' and NUL, at most 255 of them.
    std::string host;
    for (char c : bytes.substr(0, plat::dos::kLongestHostName))
        if (c != '/' && c != '\0') host += c;
    if (!host.empty() && host != "." && host != "..") {
        const std::string dos = plat::dos::DosName(host);
        Require(dos.size() == plat::dos::DosNameLength(host) && dos.size() <= plat::dos::kLongestDosName);
        Require(dos.find_first_of(":*?\\") == std::string::npos);
        Require(plat::dos::SpeltAsIs(host) == (dos == host));
        std::string back;
        Require(plat::dos::HostName(dos, &back) && back == host);
    }
    // As DOS text of one name.
    std::string host2;
    if (plat::dos::HostName(bytes, &host2)) Require(plat::dos::DosName(host2) == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The services take C strings: a path ends at its first NUL.
    CheckResolution(bytes.substr(0, bytes.find('\0')));
    CheckSpelling(bytes);
    return 0;
}
