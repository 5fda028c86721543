#pragma once
#if !__has_include("printing/pdf_module.h")
#error "printing/pdf_module.h is ruko_printing's or ruko_pdf_api's: the target including it links neither"
#endif
// The PDF pages of ruko-opgaver as a module the tool loads only for --pdf, so
// that a text sheet never starts Qt. The two sides share no C++ objects, only
// this table of plain C functions, found under kRukoPdfEntry.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// One printed line: Windows-1252 bytes.
struct RukoPdfLine {
    const char* bytes;
    size_t size;
};

struct RukoPdfModule {
    // Starts Qt's application object (offscreen unless QT_QPA_PLATFORM names
    // another platform); 0 when it cannot start. Call once, before the rest.
    int (*start)(void);
    // Lines per PDF page, for placing a task sheet's page markers.
    int (*linesPerPage)(void);
    // The PDF (A4) of the lines as printed on paper: a task sheet with its page
    // markers when taskSheet is non-zero. creationTime is the document's date
    // in seconds since 1970 (UTC, years 1970..9999), or negative for now. On
    // success returns 1 and a malloc'd buffer in *pdf, freed with release.
    int (*render)(const struct RukoPdfLine* lines, size_t count, int taskSheet, int64_t creationTime,
                  char** pdf, size_t* size);
    void (*release)(char* pdf);
    // Ends Qt's application object; the module stays loaded.
    void (*finish)(void);
};

// The one exported symbol. Its name carries the table's version: a module of
// another version is not found rather than called wrongly.
const struct RukoPdfModule* ruko_pdf_module_1(void);

#ifdef __cplusplus
}
inline constexpr const char* kRukoPdfEntry = "ruko_pdf_module_1";
inline constexpr const char* kRukoPdfModuleFile = "ruko-pdf.so";
#endif
