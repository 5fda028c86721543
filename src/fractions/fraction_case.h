#pragma once
#if !__has_include("fractions/fraction_case.h")
#error "fractions/fraction_case.h is ruko_fractions's: the target including it does not link ruko_fractions"
#endif
// The case of a fraction type in the type table: what differs between the
// fraction types (their numbers, when a task is accepted, its exact result, its signs
// and its printed line); the rest of the fraction screen is shared.
#include <cstdint>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/task_type.h"
#include "fractions/fraction_tasks.h"

namespace ruko {

struct NumberRule {
    int low, range, displayKind, column, lineOffset;  // line = 6 * task + lineOffset
};

class FractionCase : public TaskType {
public:
    using TaskType::TaskType;
    void setUp(Engine& e, int task) const override;
    void setUpReturn(Engine& e) const override;
    // Draws both tasks' numbers until each task is accepted.
    void generate(Engine& e) const override;
    bool makeScreen(Engine& e) const override;
    // Each task is set up on its own.
    void setUpScreen(Engine& e) const override;

    // The answer is a whole number, a fraction or a mixed number in parts,
    // entered in the fraction editor, judged by value and by form.
    void storeBoxTexts(AnswerSlotArray&, const std::array<Str, 4>&) const override {}
    CheckResult judge(const Engine& e, int task) const override;
    bool skipped(const Engine& e, int task) const override;
    void drawMarks(Engine& e, int markX) const override;
    Str markText(const Engine& e, int task) const override;
    int keyColumn(int) const override { return kFractionMarks.keyX; }
    int keyRow(const Engine& e, int task) const override;
    Str keyText(const Engine& e, int task) const override;
    Str printedAnswer(const Engine& e, int task) const override;
    TaskOutputLine outputLine(const ScreenRecords& screen, int task) const override;
    int outputLinesAtLeast() const override;

    // Rules of numbers 1..NumbersPerTask, in order.
    virtual const NumberRule* rules() const = 0;
    // Whether number n is a denominator, drawn again while it is excluded.
    virtual bool redrawDenominator(int n) const = 0;
    // Reduces what the type reduces and says whether task t's numbers fit.
    virtual bool accept(Engine& e, int t) const = 0;
    // Task t's exact result N / D, not yet reduced.
    virtual void result(const Engine& e, int t, std::int64_t& N, std::int64_t& D) const = 0;
    // Bars, operator and "=" of task t, and the anchor where marks go.
    virtual void drawSigns(Engine& e, int t) const = 0;
    // Task t's printed line up to and including "=", before blanks after "/"
    // go: its pieces added to `line`.
    virtual void writeTaskLine(const TTaskSetup& n, int t, TaskOutputLine& line) const = 0;
    // The same as a text.
    Str taskLine(const Engine& e, int t) const;
    // How many columns past the denominator's a redrawn bar reaches.
    virtual int redrawnBarEnd() const = 0;
};

// The case of a fraction type in e's table; a logic_error for any other type.
const FractionCase& FractionCaseOf(const Engine& e, int type);

}  // namespace ruko
