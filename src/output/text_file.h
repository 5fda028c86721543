#pragma once
#if !__has_include("output/text_file.h")
#error "output/text_file.h is ruko_output's: the target including it does not link ruko_output"
#endif
// The program's text files: Windows-1252, one line per entry, CR LF.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/range.h"

namespace ruko {

// Lines each ended by a line feed, as a file's lines ended by CR LF.
std::string CrLf(std::string_view lfText);
// The lines of such a text, as a list.
StrList LinesOf(std::string_view lfText);

// Every function here that writes reports the same way: a WriteResult, never an
// exception and never a bare string. A failed write is an outcome the caller
// must answer (a full floppy, a folder that went away), not a broken program,
// so it comes back as a value the caller has to look at; what it says is told
// apart by kind, so the window can say it in Danish and the command-line tool
// in English without either reading the other's text.
enum class WriteError {
    None,
    NoName,      // the file name is empty
    NoFolder,    // the folder of the file does not exist
    NotAFolder,  // a part of the path that should be a folder is a file
    IsFolder,    // the name is that of a folder
    NotAFile,    // a device, a pipe or another thing that is not a plain file
    ReaderGone,  // a pipe whose reader stopped reading (EPIPE)
    BrokenLink,  // a symbolic link to a file that does not exist
    NoAccess,    // no right to write there, or the medium is read-only
    SameFile,    // two names of one request lead to one file
    DiskFull,    // no room: the file system, or the user's quota
    Other,       // any other refusal of the system
};

struct [[nodiscard]] WriteResult {
    WriteError error = WriteError::None;
    // "<path>: <reason>" in English, one line, for the command-line tool;
    // empty on success.
    std::string detail;

    bool ok() const { return error == WriteError::None; }
};

// What the window says of a result, in Danish: " Disken er fuld eller
// disketten fjernet. " for a full disk, " Det lykkedes ikke at gemme filen "
// for any other failure, nothing on success.
Str SaveMessage(const WriteResult& result);

// A target that is no regular file: a terminal, a pipe (also named as
// /dev/stdout or /dev/fd/N), /dev/null. Such a target has no content to keep
// and no folder for a temporary, so it is either refused (NotAFile) or opened
// and written as it is (Stream). A pipe that nothing reads from, a socket and
// a block device are refused either way: the first would wait for ever, the
// second cannot be opened by name, the third is a disk.
enum class NonRegular { Refuse, Stream };

// Writes the whole content or nothing: a temporary file beside the target is
// renamed over it at the end.
//
// Only regular files are replaced; a symbolic link is followed and the file it
// leads to is written, the link stays. An existing file keeps its mode and, where
// the system lets us, its owner and group; a new file gets 0666 less the umask.
// A file its owner may not write (mode 444) is refused, as copying over it would
// be: we may be root, whom no mode stops.
WriteResult WriteFileAtomically(const std::string& path, const std::string& bytes,
                                NonRegular nonRegular = NonRegular::Refuse);

struct FileContent {
    std::string path;
    std::string bytes;
};
// Several files as one step: every target is checked and every file written to
// its temporary before the first one is renamed into place, and a failure on the
// way puts back whatever was replaced. Two names for one file (a "./" in front,
// a link) are refused, since the second would silently take the first's place.
//
// beforeReplacing, when given, runs once every temporary is written and before
// the first rename: output that cannot be taken back (standard output) goes
// there, so that its failure, returned, leaves every file as it was. Streamed
// targets cannot be taken back either: they are opened while the targets are
// checked and written, in their order, just before beforeReplacing.
WriteResult WriteFilesAtomically(const std::vector<FileContent>& files,
                                 const std::function<WriteResult()>& beforeReplacing = nullptr,
                                 NonRegular nonRegular = NonRegular::Refuse);

// A file the pupil or teacher chose in the save dialog: written whole or not at
// all (an existing file stays as it was). The folder's file system must have
// more than 400 bytes free, as the program always asked; a write that runs out
// of room counts as a full disk too.
WriteResult SaveTextFile(const std::string& path, const std::string& bytes);

}  // namespace ruko
