#pragma once
// The fixed table of the twenty task types.
#include "model/text.h"

namespace ruko {

inline constexpr int kTypeCount = 20;

enum class AnswerKind { Text, Fraction };

struct TaskCatalogueEntry {
    const char* nameUtf8;  // as written in the source; see TaskTypeNames
    int tasksPerScreen;
    int numbersPerTask;
    AnswerKind answerKind;
};

// 1-based type number; a type outside 1..20 is a RangeError.
const TaskCatalogueEntry& TaskCatalogue(int type);
const Str& TaskTypeNames(int type);  // Windows-1252
int TasksPerScreen(int type);
int NumbersPerTask(int type);
bool IsFractionType(int type);

}  // namespace ruko
