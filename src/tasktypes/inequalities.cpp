#include "tasktypes/families.h"

namespace ruko {

// Types 19: not built yet.
void RegisterInequalities(TaskTypeTable&) {}

}  // namespace ruko
