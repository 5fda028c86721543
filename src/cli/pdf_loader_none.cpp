#include "cli/pdf_loader.h"

#include <cstdio>

namespace ruko::cli {

// A build without Qt (the WebAssembly one) has no module to load: the teacher
// is told so, and which options still work, instead of a missing file's path.
const RukoPdfModule* LoadPdfModule(const char* program) {
    std::fprintf(stderr, "%s: this build makes no PDF; write text or use the desktop build for --pdf\n",
                 program);
    return nullptr;
}

}  // namespace ruko::cli
