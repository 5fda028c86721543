#include "tasktypes/families.h"

namespace ruko {

// Types 16: not built yet.
void RegisterFunctionTables(TaskTypeTable&) {}

}  // namespace ruko
