// A file of a lower layer, in a subfolder of it, reaching up.
#include "engine/engine.h"
