// A file of a lower layer reaching up past the include folders, by a path
// from its own place to the header.
#include "../flow/exercise_flow.h"
