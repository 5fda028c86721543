#pragma once
// The program's text files: Windows-1252, one line per entry, CR LF.
#include <string>
#include <vector>

#include "model/range.h"

namespace ruko {

std::string JoinCrLf(const StrList& lines);
std::string JoinLfUtf8(const StrList& lines);

// Writes the whole content or nothing: a temporary file beside the target is
// renamed over it at the end. Returns an empty string on success, else
// "<path>: <reason>" in English, one line.
//
// Only regular files are replaced; a symbolic link is followed and the file it
// leads to is written, the link stays. An existing file keeps its mode and, where
// the system lets us, its owner and group; a new file gets 0666 less the umask.
std::string WriteFileAtomically(const std::string& path, const std::string& bytes);

struct FileContent {
    std::string path;
    std::string bytes;
};
// Several files as one step: every target is checked and every file written to
// its temporary before the first one is renamed into place, and a failure on the
// way puts back whatever was replaced. Two names for one file (a "./" in front,
// a link) are refused, since the second would silently take the first's place.
std::string WriteFilesAtomically(const std::vector<FileContent>& files);

// A file the pupil or teacher chose in the save dialog.
enum class SaveOutcome {
    Saved,
    Failed,    // could not be written: " Det lykkedes ikke at gemme filen "
    DiskFull,  // no room: " Disken er fuld eller disketten fjernet. "
};
// Writes the whole file or nothing (an existing file stays as it was). The
// folder's file system must have more than 400 bytes free, as the program
// always asked; a write that runs out of room counts as a full disk too.
SaveOutcome SaveTextFile(const std::string& path, const std::string& bytes, std::string* why = nullptr);

}  // namespace ruko
