#include "tasktypes/families.h"

namespace ruko {

// Types 6, 7, 8: not built yet.
void RegisterDecimalPercentAverage(TaskTypeTable&) {}

}  // namespace ruko
