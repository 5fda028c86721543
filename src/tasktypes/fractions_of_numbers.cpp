#include "tasktypes/families.h"

namespace ruko {

// Types 10: not built yet.
void RegisterFractionsOfNumbers(TaskTypeTable&) {}

}  // namespace ruko
