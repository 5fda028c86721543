/*
 * Finds the PDF module beside the running program or in its installed folder, loads it with dlopen
 * and returns the table its entry function gives. Each failure prints one line and yields nullptr.
 */
#include "cli/pdf_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "printing/pdf_module.h"

namespace ruko::cli {

namespace {
// Gives the running program's folder from /proc/self/exe, or '.' when the link cannot be read. A
// program directly under '/' gives '/', not an empty string.
std::string OwnFolder() {
    std::vector<char> buf(PATH_MAX + 1);
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return ".";
    const std::string self(buf.data(), static_cast<std::size_t>(n));
    const auto slash = self.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : self.substr(0, slash));
}
}  // namespace

// The PDF module, beside the tool in the build folder, else where it is installed.
const RukoPdfModule* LoadPdfModule(const char* program) {
    const std::string folder = OwnFolder();
    const std::string installed = folder + "/" RUKO_BIN_TO_PDF_MODULE "/" + kRukoPdfModuleFile;
    std::string path;
    // The copy beside the program is tried first, so a build tree uses its own module even when
    // one is installed. When neither copy exists, the message names the installed path.
    for (const std::string& candidate : {folder + "/" + kRukoPdfModuleFile, installed})
        if (::access(candidate.c_str(), F_OK) == 0) {
            path = candidate;
            break;
        }
    if (path.empty()) {
        std::fprintf(stderr, "%s: --pdf needs the module %s, which is missing\n", program, installed.c_str());
        return nullptr;
    }
    // Never closed: Qt's libraries are not made to be unloaded before the end.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        std::fprintf(stderr, "%s: cannot load the PDF module: %s\n", program, ::dlerror());
        return nullptr;
    }
    using Entry = const RukoPdfModule* (*)();
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, kRukoPdfEntry));
    if (entry == nullptr) {
        std::fprintf(stderr, "%s: %s is not this version's PDF module\n", program, path.c_str());
        return nullptr;
    }
    return entry();
}

}  // namespace ruko::cli
