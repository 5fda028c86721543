#include "tasktypes/families.h"

namespace ruko {

// Types 4, 5: not built yet.
void RegisterUnitConversion(TaskTypeTable&) {}

}  // namespace ruko
