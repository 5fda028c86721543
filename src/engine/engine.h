#pragma once
#if !__has_include("engine/engine.h")
#error "engine/engine.h is ruko_engine's: the target including it does not link ruko_engine"
#endif
// One run's task state and the type-independent steps of a screen:
// set-up, generation, placement, drawing and text rendering.
#include <cstdint>
#include <exception>

#include "engine/canvas.h"
#include "engine/exercise_mode.h"
#include "engine/numeric.h"
#include "engine/random.h"
#include "engine/task_type.h"
#include "model/range.h"
#include "model/records.h"

namespace ruko {

class Engine {
public:
    explicit Engine(const TaskTypeTable& types, std::uint64_t seed = RandomSource::clockSeed());

    // ---- position and mode state ------------------------------------------
    Arr<int, kTypeCount> TypeSequence;
    int TypeCount = 0;
    int CurrentPos = 1;
    int CurrentNumbersPerTask = 0;
    // Training or test, and what the screen on display allows; the flow's steps change it.
    ExerciseMode Mode;
    // The name or heading the pupil typed for printouts and copies.
    Str HeadingText;

    Arr<Arr<TaskResult, kMaxTasks>, kTypeCount> TaskResults;

    // ---- task records -----------------------------------------------------
    TaskSetupArray TaskSetups;
    AnswerSlotArray AnswerSlots;
    Arr<TTypeLayout, kTypeCount> TypeLayouts;
    Arr<TTypeArchive, kTypeCount> TypeArchives;

    StrList TemplateLines;

    // The exercise window's picture; none when rendering for print only.
    Canvas* TargetCanvas = nullptr;

    RandomSource rng;
    double R() { return rng.R(); }
    int Random(int n) { return rng.Random(n); }

    // Screens are rendered as text for a printout or a task sheet, not drawn.
    bool PrintMode() const { return printMode_; }
    void RenderForPrint() { printMode_ = true; }
    void RenderForScreen() { printMode_ = false; }

    // ---- operations -------------------------------------------------------
    // The case of type 1..kTypeCount in this run's table; a range error outside it.
    const TaskType& TypeCase(int type) const {
        if (type < 1 || type > kTypeCount) throwRange("type", type, 1, kTypeCount);
        const TaskType* t = (*types_)[static_cast<std::size_t>(type)];
        if (!t) NotBuilt(type);
        return *t;
    }
    // What the type's case declares of it. Inline, as every step of every
    // screen asks.
    int TasksPerScreen(int type) const { return TypeCase(type).row().tasksPerScreen; }
    int NumbersPerTask(int type) const { return TypeCase(type).row().numbersPerTask; }
    const Str& TypeName(int type) const { return TypeCase(type).name(); }
    // The type on screen, TypeSequence[CurrentPos].
    int CurrentType() const;
    // The screen at CurrentPos as its live records hold it.
    ScreenRecords LiveScreen() const {
        const int y = CurrentType();
        return {y, TypeArchives[y].Lines, TaskSetups, AnswerSlots};
    }
    // A fraction screen (a type of the fraction answer kind) is on: always that
    // of the type on screen, so no step can leave it behind a move. No type, no
    // fraction screen.
    // What answers are and how they are judged, shown and printed is the type
    // case's business; this says only which grid the screen is drawn on and,
    // to the exercise flow, whether the fraction editor takes the answers.
    bool FractionMode() const {
        const int type = CurrentType();
        return type >= 1 && type <= kTypeCount && TypeCase(type).row().answerKind == AnswerKind::Fraction;
    }
    void ResetArchive();
    void SetUpScreen();
    void SetUpReturnScreen();
    void RenderScreen();
    void GenerateValues();
    void PlaceNumbers();
    void DrawFrameAndHeading();
    void DrawScreen();
    void RenderText();
    // Lines 1..LineCount of TemplateLines into the type's archive, the rest emptied.
    void ArchiveLines();
    // Copies the live records into the type's archive and back.
    void SaveToArchive(int type);
    void LoadFromArchive(int type);
    // SaveToArchive of a freshly generated screen, unless that is switched
    // off: a task sheet followed by another copy has its records replaced by
    // that copy's before anything reads them, so copying them is wasted.
    void ArchiveGenerated(int type) {
        if (archiveGenerated_) SaveToArchive(type);
    }
    bool ArchivesGenerated() const { return archiveGenerated_; }
    void SetArchivesGenerated(bool on) { archiveGenerated_ = on; }

    // ---- set-up helpers for the type cases --------------------------------
    // LineCount, then TemplateLines refilled with `lines` single blanks.
    void BeginLines(int lineCount, int lines);
    TNumberSlot& Num(int task, int number) { return TaskSetups[task][number]; }
    TAnswerSlot& Ans(int task) { return AnswerSlots[task]; }
    void SetAnswer(int task, int width, int decimals, int column, int line);

    // ---- screen grid and drawing helpers -----------------------------------
    int ColX(int column) const { return 8 * column + 46; }
    int RowY(int line) const { return FractionMode() ? 16 * line + 35 : TextRowY(line); }
    // The row of a text screen, also where text answer boxes and their marks go
    // whatever screen is on.
    static int TextRowY(int line) { return 35 * line + 60; }
    void DrawText(int x, int y, Color c, const Str& text);
    void DrawLine(int x1, int y1, int x2, int y2, int penWidth);
    // Every line 1..LineCount at (ColX(1), RowY(i)) in blue, blank lines too.
    void DrawAllLines();

private:
    [[noreturn]] static void NotBuilt(int type);
    const TaskTypeTable* types_;
    bool printMode_ = false;
    bool archiveGenerated_ = true;
};

// For an operation that moves the position and the live records for a while
// (task sheets): if it is left by an exception, the position and the live
// records are put back as they were, so the window on screen stays usable.
class LiveStateGuard {
public:
    explicit LiveStateGuard(Engine& e)
        : e_(e), pos_(e.CurrentPos),
          setups_(e.TaskSetups), answers_(e.AnswerSlots), exceptions_(std::uncaught_exceptions()) {}
    ~LiveStateGuard() {
        if (std::uncaught_exceptions() <= exceptions_) return;
        e_.CurrentPos = pos_;
        e_.TaskSetups = setups_;
        e_.AnswerSlots = answers_;
    }
    LiveStateGuard(const LiveStateGuard&) = delete;
    LiveStateGuard& operator=(const LiveStateGuard&) = delete;

private:
    Engine& e_;
    int pos_;
    TaskSetupArray setups_;
    AnswerSlotArray answers_;
    int exceptions_;
};

// Fixed screen fonts.
Font HeadingFont();
Font ScreenFont();

}  // namespace ruko
