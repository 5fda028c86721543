#include "tasktypes/families.h"

namespace ruko {

// Types 20: not built yet.
void RegisterReducing(TaskTypeTable&) {}

}  // namespace ruko
