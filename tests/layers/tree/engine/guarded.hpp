#pragma once
#if !__has_include("engine/guarded.hpp")
#error "engine/guarded.hpp is ruko_engine's: the target including it does not link ruko_engine"
#endif
// The same header with its guard.
inline int Guarded() { return 1; }
