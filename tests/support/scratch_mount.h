#pragma once
// A file system of the test's own on a folder: a tmpfs of 16 KB, read-only
// or writable, for the cases a plain folder cannot show to root (a full disk,
// a folder root may not write to).
#include <string>

#ifndef __EMSCRIPTEN__
#include <sys/mount.h>
#endif

namespace ruko::testing {

// False where no mount can be made: not root, a container without the right,
// or the WebAssembly build, whose file system (Node's, through emscripten)
// has no mounts at all.
inline bool MountScratch(const std::string& folder, bool readOnly) {
#ifdef __EMSCRIPTEN__
    (void)folder, (void)readOnly;
    return false;
#else
    return ::mount("tmpfs", folder.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=16k") == 0;
#endif
}

// Undoes MountScratch.
inline void UnmountScratch(const std::string& folder) {
#ifdef __EMSCRIPTEN__
    (void)folder;
#else
    ::umount(folder.c_str());
#endif
}

}  // namespace ruko::testing
