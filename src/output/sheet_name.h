#pragma once
#if !__has_include("output/sheet_name.h")
#error "output/sheet_name.h is ruko_output's: the target including it does not link ruko_output"
#endif
// The name of a task set as it stands on the sheet, from the UTF-8 a teacher
// typed on a command line or in a browser.
#include <string>

namespace ruko {

// The Windows-1252 bytes of the sheet's "Navn: " line. Throws
// std::invalid_argument naming the first byte or character that cannot be
// written there: malformed UTF-8, a control character, a character outside the
// code page, or a name too long for the line. Nothing is replaced by '?',
// since the teacher would only see it on paper.
std::string SheetNameFromUtf8(const std::string& utf8);

}  // namespace ruko
