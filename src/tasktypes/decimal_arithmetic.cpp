#include "tasktypes/families.h"

namespace ruko {

// Types 12, 13: not built yet.
void RegisterDecimalArithmetic(TaskTypeTable&) {}

}  // namespace ruko
