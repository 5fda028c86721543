#pragma once
// The table of all twenty task types: every family's cases, the fraction types
// among them. Whoever makes an engine gives it this table.
#include "engine/task_type.h"

namespace ruko {

const TaskTypeTable& AllTaskTypes();

}  // namespace ruko
