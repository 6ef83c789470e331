// The whole compilation of a resource script: read it, parse it, read and check every file it
// names (relative to the script's folder), compile the dialogs and emit the table's source.
#pragma once

#include <string>
#include <vector>

#include "rc/diagnostic.h"

namespace rc {

struct Compilation {
    std::string source;                     // the C++ text of the table
    std::vector<std::string> dependencies;  // the script and every file it names, as read
};

// scriptPath names the script in messages as given.
bool CompileScript(const std::string& scriptPath, Compilation* result, Diagnostic* error);

// A make rule "target: dependency ..." with blanks and other special characters escaped.
std::string DepfileText(const std::string& target, const std::vector<std::string>& dependencies);

// Writes text to path unless the file already holds exactly that, so that an unchanged output
// keeps its time stamp and nothing that depends on it is rebuilt. False with error on failure.
bool WriteIfChanged(const std::string& path, const std::string& text, std::string* error);

// The whole contents of a file, or false.
bool ReadFile(const std::string& path, std::string* contents);

}  // namespace rc
