#pragma once
#if !__has_include("typetable/all_types.h")
#error "typetable/all_types.h is ruko_typetable's: the target including it does not link ruko_typetable"
#endif
// The table of all task types: every family's cases, the fraction types among
// them, each with the row its registration declares. Whoever makes an engine
// gives it this table.
#include "engine/task_type.h"
#include "model/text.h"

namespace ruko {

const TaskTypeTable& AllTaskTypes();

// The rows of AllTaskTypes, for those who have no engine at hand (menus,
// dialogs, the tool). 1-based type number; a type outside 1..kTypeCount is a
// RangeError.
const TaskCatalogueEntry& TaskCatalogue(int type);
const Str& TaskTypeNames(int type);  // Windows-1252
int TasksPerScreen(int type);
int NumbersPerTask(int type);
bool IsFractionType(int type);

}  // namespace ruko
