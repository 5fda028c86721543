#include "model/catalogue.h"

#include <array>

#include "model/range.h"

namespace ruko {

namespace {
constexpr std::array<TaskCatalogueEntry, kTypeCount> kTable = {{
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
}  // namespace

const TaskCatalogueEntry& TaskCatalogue(int type) {
    if (type < 1 || type > kTypeCount) throwRange("type", type, 1, kTypeCount);
    return kTable[static_cast<std::size_t>(type - 1)];
}

const Str& TaskTypeNames(int type) {
    // Converted once: every screen and every sheet asks for its name.
    static const std::array<Str, kTypeCount> names = [] {
        std::array<Str, kTypeCount> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = W(kTable[i].nameUtf8);
        return n;
    }();
    TaskCatalogue(type);  // range check first
    return names[static_cast<std::size_t>(type - 1)];
}
int TasksPerScreen(int type) { return TaskCatalogue(type).tasksPerScreen; }
int NumbersPerTask(int type) { return TaskCatalogue(type).numbersPerTask; }
bool IsFractionType(int type) { return TaskCatalogue(type).answerKind == AnswerKind::Fraction; }

}  // namespace ruko
