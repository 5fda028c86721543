// Includes a .hpp header beside it, which reaches up.
#include "reaches_up.hpp"
