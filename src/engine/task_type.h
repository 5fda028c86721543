#pragma once
// The behaviour of one task type, one case per engine operation. A type that
// has no case for an operation keeps the default, which tells the engine to
// take its default path.
#include <array>
#include <optional>

#include "model/catalogue.h"

namespace ruko {

class Engine;

// The heading over the answer key and where it stands.
struct KeyHeading {
    const char* text;
    int y;
};

class TaskType {
public:
    virtual ~TaskType() = default;

    // Writes LineCount, TemplateLines, the number slots' rules, the form
    // choices and the answer placement of the whole screen.
    virtual void setUp(Engine& e, int task) const = 0;
    // The same lines and placement from the stored form choices, drawing nothing.
    virtual void setUpReturn(Engine& e) const = 0;
    // Draws the numbers and writes each task's CorrectValue.
    virtual void generate(Engine& e) const = 0;
    // Builds and draws the finished lines; false means "use the default path".
    virtual bool draw(Engine&) const { return false; }
    // Builds the finished lines as text; false means "use the default path".
    virtual bool render(Engine&) const { return false; }
    // A type that generates, draws and answers its screen in one step of its
    // own (the fraction types) does it here; false means "generate, then draw
    // or render as usual".
    virtual bool makeScreen(Engine&) const { return false; }
    // A type's own verdict on a whole text answer, in place of the common
    // comparison of normalised texts and values; nullopt means "use the common one".
    virtual std::optional<bool> judgeText(const Engine&, int /*task*/) const { return std::nullopt; }
    // A type's own second chance for a text answer; nullopt means "compare values".
    virtual std::optional<bool> valueCheck(const Engine&, int /*task*/) const { return std::nullopt; }
    // Width in pixels of task t's answer box.
    virtual int answerBoxWidth(int /*task*/) const { return 100; }
    // Keys beyond the digits, "-", "." and "," that answer box `box` (1..4) takes.
    virtual bool takesKey(int /*box*/, char /*key*/) const { return false; }
    // The answer key's heading.
    virtual KeyHeading keyHeading() const { return {"Facit:", 91}; }
    // Whether generation writes the correct texts itself (no Fmt of CorrectValue).
    virtual bool writesOwnAnswerTexts() const { return false; }
};

// A type whose finished lines are built as text first: the drawing case draws
// them (and any marks of its own), the rendering case keeps the text only, so
// a printed screen always says what the drawn one shows.
class LineBuildingTaskType : public TaskType {
public:
    bool draw(Engine& e) const override {
        buildLines(e);
        drawLines(e);
        return true;
    }
    bool render(Engine& e) const override {
        buildLines(e);
        return true;
    }

protected:
    // Writes the finished lines into TemplateLines.
    virtual void buildLines(Engine& e) const = 0;
    // Draws them; by default every line 1..LineCount in blue on the grid.
    virtual void drawLines(Engine& e) const;
};

// The cases of types 1..20 (index = type number). The engine is given the
// table when it is made, so the engine's steps never reach up to the families.
using TaskTypeTable = std::array<const TaskType*, kTypeCount + 1>;

}  // namespace ruko
