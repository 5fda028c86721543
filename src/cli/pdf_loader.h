#pragma once
#if !__has_include("cli/pdf_loader.h")
#error "cli/pdf_loader.h is ruko_cli's: the target including it does not link ruko_cli"
#endif
// Where ruko-opgaver finds its PDF pages. The build chooses the way: the
// module loaded at run time (pdf_loader.cpp), or none in a build without
// printing (pdf_loader_none.cpp), where --pdf is refused and the text sheets
// stay as they are.
struct RukoPdfModule;

namespace ruko::cli {

// The PDF module's table, or nullptr after one line on standard error
// that begins with the program's name.
const RukoPdfModule* LoadPdfModule(const char* program);

}  // namespace ruko::cli
