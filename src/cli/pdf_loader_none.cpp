#include "cli/pdf_loader.h"

#include <cstdio>

namespace ruko::cli {

// A build without Qt (the WebAssembly one) has no module to load: the teacher
// is told so, and which options still work, instead of a missing file's path.
const RukoPdfModule* LoadPdfModule() {
    std::fprintf(stderr,
                 "ruko-opgaver: this build makes no PDF; write the sheet and key as text "
                 "(--sheet, --facit) or use the desktop build for --pdf\n");
    return nullptr;
}

}  // namespace ruko::cli
