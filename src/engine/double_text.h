#pragma once
#if !__has_include("engine/double_text.h")
#error "engine/double_text.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// A double to fixed-point text and text to a double, with "." whatever the
// locale: std::to_chars and std::from_chars where the standard library has
// them for doubles. The libc++ of the WebAssembly build has neither; there the
// C library does the work under the same rules (its printf and strtod are
// exact and know no locale), so both builds read and write the same digits.
#include <charconv>

namespace ruko {

// std::to_chars(first, last, x, std::chars_format::fixed, decimals).
std::to_chars_result WriteFixed(char* first, char* last, double x, int decimals);
// std::from_chars(first, last, value) in its general format: an optional
// "-", digits with an optional ".", an optional exponent ("inf" and "nan"
// too), no "+", no blanks, no hexadecimal. A value beyond a double's range,
// too large or so small it would be read as 0, is result_out_of_range and
// leaves `value` as it was; subnormal values are read.
std::from_chars_result ReadDouble(const char* first, const char* last, double& value);

}  // namespace ruko
