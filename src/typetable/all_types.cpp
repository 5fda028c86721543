#include "typetable/all_types.h"

#include <stdexcept>
#include <string>

#include "fractions/fraction_tasks.h"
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
    // A type counted in kTypeCount but registered nowhere would show up only
    // when someone chose it; say so at once instead.
    for (int type = 1; type <= kTypeCount; ++type)
        if (!t[static_cast<std::size_t>(type)])
            throw std::logic_error("task type " + std::to_string(type) + " has no registered case");
    return t;
}

const TaskType& CaseOf(int type) {
    if (type < 1 || type > kTypeCount) throwRange("type", type, 1, kTypeCount);
    return *AllTaskTypes()[static_cast<std::size_t>(type)];
}
}  // namespace

const TaskTypeTable& AllTaskTypes() {
    // Constant once built: the cases are stateless objects.
    static const TaskTypeTable table = BuildTable();
    return table;
}

const TaskCatalogueEntry& TaskCatalogue(int type) { return CaseOf(type).row(); }
const Str& TaskTypeNames(int type) { return CaseOf(type).name(); }
int TasksPerScreen(int type) { return CaseOf(type).row().tasksPerScreen; }
int NumbersPerTask(int type) { return CaseOf(type).row().numbersPerTask; }
bool IsFractionType(int type) { return CaseOf(type).row().answerKind == AnswerKind::Fraction; }

}  // namespace ruko
