/*
 * Describes each of the twenty task types by its name, how many tasks a screen holds, how many
 * numbers each task draws, and whether its answer is text or a fraction. Every lookup goes by a
 * 1-based type number through TaskCatalogue, which throws a RangeError outside 1..kTypeCount. The
 * small accessors below each read one field of the entry it returns.
 */
#pragma once
// The fixed table of the twenty task types.
#include <array>
#include <cstddef>

#include "model/range.h"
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

// Entry i describes type i + 1, so the order of the entries fixes each type's number.
inline constexpr std::array<TaskCatalogueEntry, kTypeCount> kTaskCatalogueTable = {{
    {"Hele tal", 4, 2, AnswerKind::Text},
    {"Afrunding 1", 2, 1, AnswerKind::Text},
    {"Afrunding 2", 3, 1, AnswerKind::Text},
    {"Omskriv 1", 3, 1, AnswerKind::Text},
    {"Omskriv 2", 2, 1, AnswerKind::Text},
    {"Til decimaltal", 2, 1, AnswerKind::Text},
    {"Til %", 2, 1, AnswerKind::Text},
    {"Gennemsnit", 1, 6, AnswerKind::Text},
    {"Regning med brøktal", 2, 6, AnswerKind::Fraction},
    {"Brøkdele af tal", 2, 3, AnswerKind::Text},
    {"Brøkregning", 2, 4, AnswerKind::Fraction},
    {"Regning med decimaltal", 2, 3, AnswerKind::Text},
    {"Procentregning", 3, 2, AnswerKind::Text},
    {"Encifret regning", 3, 6, AnswerKind::Text},
    {"Flytte komma", 2, 2, AnswerKind::Text},
    {"Funktionsskema", 4, 3, AnswerKind::Text},
    {"Ligninger 1", 2, 4, AnswerKind::Text},
    {"Ligninger 2", 1, 4, AnswerKind::Text},
    {"Ulighed", 1, 4, AnswerKind::Text},
    {"Reducer", 1, 6, AnswerKind::Text},
}};

// 1-based type number; a type outside 1..20 is a RangeError. Inline, as
// every step of every screen asks.
inline const TaskCatalogueEntry& TaskCatalogue(int type) {
    if (type < 1 || type > kTypeCount) throwRange("type", type, 1, kTypeCount);
    // Type 1 reads index 0 and type 20 reads index 19, the last.
    return kTaskCatalogueTable[static_cast<std::size_t>(type - 1)];
}
// The text is converted from nameUtf8 once, on first call, and the same reference is returned
// after that.
const Str& TaskTypeNames(int type);  // Windows-1252
inline int TasksPerScreen(int type) { return TaskCatalogue(type).tasksPerScreen; }
inline int NumbersPerTask(int type) { return TaskCatalogue(type).numbersPerTask; }
// Only the ninth and eleventh types are marked Fraction here.
inline bool IsFractionType(int type) { return TaskCatalogue(type).answerKind == AnswerKind::Fraction; }

}  // namespace ruko
