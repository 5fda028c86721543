#pragma once
#if !__has_include("model/records.h")
#error "model/records.h is ruko_model's: the target including it does not link ruko_model"
#endif
// The records that hold one screen of tasks and the saved screen of every type.
// Field order and meaning follow the program's data model; see docs/ARCHITECTURE.md.
#include <cstdint>

#include "model/range.h"
#include "model/text.h"

namespace ruko {

inline constexpr int kMaxTasks = 4;
inline constexpr int kMaxNumbers = 6;
inline constexpr int kMaxParts = 3;
inline constexpr int kArchivedLines = 6;

// The form of a fraction answer, named by the parts it has. The value is
// how many parts (1..3) the answer uses; None is an answer of no form yet.
enum class AnswerForm : std::uint8_t { None = 0, Whole = 1, Fraction = 2, Mixed = 3 };
// How many of Parts[1..3] an answer of form f uses.
constexpr int PartCount(AnswerForm f) { return static_cast<int>(f); }

// How a task of a test came out. Before a test is scored every task counts as skipped.
enum class TaskResult : std::uint8_t { Skipped = 0, Right, Wrong };

struct TNumberSlot {
    double Value = 0;
    int IntValue = 0;
    Str Text;
    double Range = 0;
    double Low = 0;
    int Sign = 0;
    int DisplayKind = 0;
    int Width = 0;
    int Decimals = 0;
    int Column = 0;  // 1-based character column of the template line
    int Line = 0;    // 0-based index into TemplateLines
    friend bool operator==(const TNumberSlot&, const TNumberSlot&) = default;
};

using TTaskSetup = Arr<TNumberSlot, kMaxNumbers>;

struct TAnswerPart {
    int CorrectNumber = 0;
    int EnteredNumber = 0;
    Str CorrectText;
    Str EnteredText;
    int PartSize = 0;
    int Column = 0;
    int Line = 0;
    int BoxWidth = 0;
    int BoxHeight = 0;
    friend bool operator==(const TAnswerPart&, const TAnswerPart&) = default;
};

struct TAnswerSlot {
    std::uint8_t Finished = 0;
    double CorrectValue = 0;
    double EnteredValue = 0;
    AnswerForm Kind = AnswerForm::None;  // the correct answer's form
    int Width = 0;
    int Decimals = 0;
    AnswerForm EnteredKind = AnswerForm::None;
    int AnchorX = 0;
    int AnchorY = 0;
    Arr<TAnswerPart, kMaxParts> Parts;
    friend bool operator==(const TAnswerSlot&, const TAnswerSlot&) = default;
};

struct TTypeLayout {
    Str Name;
    int LineCount = 0;
};

struct TTypeArchive {
    std::uint8_t Fresh = 0;
    Arr<Str, kArchivedLines> Lines;
    Arr<TTaskSetup, kMaxTasks> Numbers;
    Arr<TAnswerSlot, kMaxTasks> Answers;
};

using TaskSetupArray = Arr<TTaskSetup, kMaxTasks>;
using AnswerSlotArray = Arr<TAnswerSlot, kMaxTasks>;

}  // namespace ruko
