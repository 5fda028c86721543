/*
 * Runs the type-independent steps of a screen for the type at CurrentPos, asking that type's case
 * at each step whether it does the step itself. RenderScreen leads: GenerateValues fills
 * TaskSetups and AnswerSlots, either fresh from the case or from the type's archive. Then
 * DrawScreen paints the lines, or in print mode RenderText leaves them as text. Both end by
 * copying TemplateLines into the archive. The live records, TemplateLines and TypeArchives are
 * shared by every step and indexed by CurrentType().
 */
#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>


namespace ruko {

Font HeadingFont() { return Font{"Times New Roman", 20, false, kRed}; }
Font ScreenFont() { return Font{"Courier New", 16, true, kBlue}; }

// Only the table's address is kept, so the table must outlive the engine.
Engine::Engine(const TaskTypeTable& types, std::uint64_t seed) : rng(seed), types_(&types) {}

int Engine::CurrentType() const { return TypeSequence[CurrentPos]; }

void Engine::NotBuilt(int type) { throw std::logic_error("task type " + std::to_string(type) + " is not built"); }

// Setting Fresh to 1 makes the next GenerateValues of each type generate new values rather than
// load its archive; every result goes back to Skipped and every entered text, live and archived,
// is emptied.
void Engine::ResetArchive() {
    for (int t = 1; t <= kTypeCount; ++t) {
        TypeLayouts[t].Name = TypeName(t);
        TypeArchives[t].Fresh = 1;
        for (int j = 1; j <= kMaxTasks; ++j) {
            TaskResults[t][j] = TaskResult::Skipped;
            for (int p = 1; p <= kMaxParts; ++p) {
                AnswerSlots[j].Parts[p].EnteredText = Str();
                TypeArchives[t].Answers[j].Parts[p].EnteredText = Str();
            }
        }
    }
}

void Engine::BeginLines(int lineCount, int lines) {
    TypeLayouts[CurrentType()].LineCount = lineCount;
    // Over the lines already there: a sheet renders screen after screen,
    // and freeing their texts to make new ones cost more than the blanks.
    TemplateLines.fill(lines, Str(" "));
}

// Only part 1 gets a position here.
void Engine::SetAnswer(int task, int width, int decimals, int column, int line) {
    TAnswerSlot& a = AnswerSlots[task];
    a.Width = width;
    a.Decimals = decimals;
    a.Parts[1].Column = column;
    a.Parts[1].Line = line;
}

void Engine::SetUpScreen() {
    const int type = CurrentType();
    // Set before the case's set-up runs, as PlaceNumbers later loops over this count.
    CurrentNumbersPerTask = NumbersPerTask(type);
    TypeCase(type).setUpScreen(*this);
}

void Engine::SetUpReturnScreen() {
    const int type = CurrentType();
    CurrentNumbersPerTask = NumbersPerTask(type);
    TypeCase(type).setUpReturn(*this);
}

void Engine::SaveToArchive(int type) {
    TypeArchives[type].Numbers = TaskSetups;
    TypeArchives[type].Answers = AnswerSlots;
}

void Engine::LoadFromArchive(int type) {
    TaskSetups = TypeArchives[type].Numbers;
    AnswerSlots = TypeArchives[type].Answers;
}

void Engine::GenerateValues() {
    const int type = CurrentType();
    if (!printMode_) DrawFrameAndHeading();
    TTypeArchive& arc = TypeArchives[type];
    // A type that is not fresh reloads its archived numbers and answers, so coming back to it
    // shows the same tasks.
    if (arc.Fresh == 1) {
        const TaskType& c = TypeCase(type);
        c.generate(*this);
        // Otherwise each correct text is CorrectValue formatted to the slot's Width and Decimals.
        if (!c.writesOwnAnswerTexts()) {
            for (int t = 1; t <= TasksPerScreen(type); ++t) {
                TAnswerSlot& a = AnswerSlots[t];
                FmtInto(a.Parts[1].CorrectText, a.CorrectValue, a.Width, a.Decimals);
            }
        }
        ArchiveGenerated(type);
    } else {
        LoadFromArchive(type);
    }
}

// Splices each number's formatted text into its template line. Columns are 1-based and each tail
// keeps at most 80 characters.
void Engine::PlaceNumbers() {
    const int type = CurrentType();
    for (int t = 1; t <= TasksPerScreen(type); ++t) {
        for (int n = 1; n <= CurrentNumbersPerTask; ++n) {
            TNumberSlot& s = TaskSetups[t][n];
            FmtInto(s.Text, s.Value, s.Width, s.Decimals);
            const std::string_view L = TemplateLines[s.Line].bytes();
            auto tail = [&L](int from1) {  // characters of L from 1-based position on, at most 80
                if (from1 < 1) from1 = 1;
                if (static_cast<std::size_t>(from1) > L.size()) return std::string_view();
                return L.substr(static_cast<std::size_t>(from1 - 1), 80);
            };
            // Put together on the stack and assigned into the room the line
            // already has: a new string for every number cost an allocation
            // and a free on most lines of a sheet.
            std::array<char, 2 * Str::kMax + 80> buf;
            char* p = buf.data();
            auto put = [&p](std::string_view v) {
                p = std::copy(v.begin(), v.end(), p);
            };
            if (s.Column == 1) {
                put(s.Text.bytes());
                put(tail(s.Width + 1));
            } else {
                std::size_t head = s.Column > 1 ? static_cast<std::size_t>(s.Column - 1) : 0;
                put(L.substr(0, std::min(head, L.size())));
                put(s.Text.bytes());
                put(tail(s.Column + s.Width + 2));
            }
            TemplateLines[s.Line].assign(std::string_view(buf.data(), static_cast<std::size_t>(p - buf.data())));
        }
    }
}

// Only the colour of the canvas's current font changes, so its family, size and boldness carry
// over; without a canvas nothing is drawn.
void Engine::DrawText(int x, int y, Color c, const Str& text) {
    if (!TargetCanvas) return;
    Font f = TargetCanvas->font();
    f.color = c;
    TargetCanvas->setFont(f);
    TargetCanvas->textOut(x, y, text);
}

void Engine::DrawLine(int x1, int y1, int x2, int y2, int penWidth) {
    if (!TargetCanvas) return;
    TargetCanvas->setPenWidth(penWidth);
    TargetCanvas->line(x1, y1, x2, y2);
    // Lines of any width leave the pen at width 1 for the next call.
    TargetCanvas->setPenWidth(1);
}

void Engine::DrawFrameAndHeading() {
    Canvas* cv = TargetCanvas;
    if (!cv) return;
    const int type = CurrentType();
    cv->setBrushColor(kButtonFace);
    Font f = cv->font();
    f.bold = false;
    cv->setFont(f);
    // The whole 640 by 480 picture is cleared to the button face before the heading.
    cv->fillRect(0, 0, 640, 480);
    cv->setFont(HeadingFont());
    // For type 3, Fmt(3, 2, 0) gives " 3", so the heading reads " Type  3: " and then the type's
    // name.
    Str heading = Str(" Type ") + Fmt(type, 2, 0) + ": " + TypeName(type);
    DrawText(20, 35, kRed, heading);
    cv->setFont(ScreenFont());
    // Brush, font and pen are left in this state for what follows: opaque screen text then stands
    // on white, and later lines are drawn in blue.
    cv->setBrushColor(kWhite);
    cv->setPenColor(kWhite);
    cv->setPenWidth(1);
    cv->rectangle(10, 80, 700, 355);
    cv->setPenColor(kBlack);
    cv->rectangle(15, 85, 695, 350);
    cv->setPenColor(kBlue);
}

void Engine::ArchiveLines() {
    const int type = CurrentType();
    const int n = TypeLayouts[type].LineCount;
    for (int i = 1; i <= kArchivedLines; ++i) {
        // Assigned in place, so an archived line keeps the room it had.
        if (i <= n && i < TemplateLines.count()) TypeArchives[type].Lines[i] = TemplateLines[i];
        else TypeArchives[type].Lines[i] = Str();
    }
}

void Engine::DrawAllLines() {
    const int n = TypeLayouts[CurrentType()].LineCount;
    for (int i = 1; i <= n; ++i) DrawText(ColX(1), RowY(i), kBlue, TemplateLines[i]);
}

void LineBuildingTaskType::drawLines(Engine& e) const { e.DrawAllLines(); }

void Engine::DrawScreen() {
    const int type = CurrentType();
    // A case whose draw returns false is drawn generically. Lines that are empty or a single
    // blank, as BeginLines leaves them, are skipped.
    if (!TypeCase(type).draw(*this)) {
        PlaceNumbers();
        const int n = TypeLayouts[type].LineCount;
        for (int i = 1; i <= n; ++i) {
            const Str& l = TemplateLines[i];
            if (!l.empty() && !(l == " ")) DrawText(ColX(1), RowY(i), kBlue, l);
        }
    }
    ArchiveLines();
}

void Engine::RenderText() {
    // In print mode the numbers only go into TemplateLines; ArchiveLines then keeps that text for
    // the printout.
    if (!TypeCase(CurrentType()).render(*this)) PlaceNumbers();
    ArchiveLines();
}

void Engine::RenderScreen() {
    // A case that makes the whole screen itself returns true, and then nothing is generated, drawn
    // or archived here.
    if (TypeCase(CurrentType()).makeScreen(*this)) return;
    GenerateValues();
    if (printMode_) RenderText();
    else DrawScreen();
}

}  // namespace ruko
