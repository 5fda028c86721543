#include "tasktypes/families.h"

namespace ruko {

// Types 14, 15: not built yet.
void RegisterSingleDigit(TaskTypeTable&) {}

}  // namespace ruko
