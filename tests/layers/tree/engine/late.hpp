#pragma once
// A header with no layer guard: reached by a relative include from a lower
// layer it would pass unnoticed.
inline int Late() { return 1; }
