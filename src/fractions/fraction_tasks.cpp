#include "tasktypes/families.h"

namespace ruko {

// Types 9 and 11: not built yet.
void RegisterFractionTasks(TaskTypeTable&) {}

}  // namespace ruko
