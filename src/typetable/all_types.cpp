#include "typetable/all_types.h"

#include "fractions/fraction_tasks.h"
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

const TaskTypeTable& AllTaskTypes() {
    // Constant once built: the cases are stateless objects.
    static const TaskTypeTable table = BuildTable();
    return table;
}

}  // namespace ruko
