#pragma once
#if !__has_include("tasktypes/families.h")
#error "tasktypes/families.h is ruko_tasktypes's: the target including it does not link ruko_tasktypes"
#endif
// Each task family registers its types' cases here; one source file per family.
// The fraction types 9 and 11 register in src/fractions.
#include "engine/task_type.h"

namespace ruko {

void RegisterWholeNumbers(TaskTypeTable& t);        // 1, 2, 3
void RegisterUnitConversion(TaskTypeTable& t);      // 4, 5
void RegisterDecimalPercentAverage(TaskTypeTable& t);  // 6, 7, 8
void RegisterFractionsOfNumbers(TaskTypeTable& t);  // 10
void RegisterDecimalArithmetic(TaskTypeTable& t);   // 12, 13
void RegisterSingleDigit(TaskTypeTable& t);         // 14, 15
void RegisterFunctionTables(TaskTypeTable& t);      // 16
void RegisterEquations(TaskTypeTable& t);           // 17, 18
void RegisterInequalities(TaskTypeTable& t);        // 19
void RegisterReducing(TaskTypeTable& t);            // 20

}  // namespace ruko
