#include "tasktypes/families.h"

namespace ruko {

// Types 17, 18: not built yet.
void RegisterEquations(TaskTypeTable&) {}

}  // namespace ruko
