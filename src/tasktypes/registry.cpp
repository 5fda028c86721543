/*
 * Builds one table from type number to task-type object the first time a type is looked up,
 * letting each family's register function fill its own entries, and answers every later lookup
 * from it.
 */
#include "engine/task_type.h"
#include "model/range.h"
#include "tasktypes/families.h"

namespace ruko {

namespace {
TaskTypeTable BuildTable() {
    TaskTypeTable t{};
    RegisterWholeNumbers(t);
    RegisterUnitConversion(t);
    RegisterDecimalPercentAverage(t);
    RegisterFractionsOfNumbers(t);
    RegisterDecimalArithmetic(t);
    RegisterSingleDigit(t);
    RegisterFunctionTables(t);
    RegisterEquations(t);
    RegisterInequalities(t);
    RegisterReducing(t);
    RegisterFractionTasks(t);
    return t;
}
}  // namespace

const TaskType* FindTaskType(int type) {
    // The table is constant once built: the cases are stateless objects.
    static const TaskTypeTable table = BuildTable();
    // A number outside 1..kTypeCount throws before the table is indexed.
    if (type < 1 || type > kTypeCount) throwRange("type", type, 1, kTypeCount);
    return table[static_cast<std::size_t>(type)];
}


}  // namespace ruko
