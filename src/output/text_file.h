#pragma once
// The program's text files: Windows-1252, one line per entry, CR LF.
#include <string>
#include <vector>

#include "model/range.h"

namespace ruko {

std::string JoinCrLf(const StrList& lines);
std::string JoinLfUtf8(const StrList& lines);

// Writes the whole content or nothing: a temporary file beside the target is
// renamed over it at the end. Returns an empty string on success, else the reason.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);

struct FileContent {
    std::string path;
    std::string bytes;
};
// Several files as one step: every file is written to its temporary first, and
// only when all of them are complete are they renamed into place.
std::string WriteFilesAtomically(const std::vector<FileContent>& files);

}  // namespace ruko
