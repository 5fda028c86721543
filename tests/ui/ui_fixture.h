#pragma once
// The whole program's windows on a fixed-seed engine, with scripted dialogs
// and a canvas that both paints the window's picture and records the calls.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QtTest>
#include <memory>

#include "engine/engine.h"
#include "support/recording_canvas.h"
#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/help_window.h"
#include "ui/qt_text.h"
#include "ui/tform1.h"
#include "ui/tform2.h"
#include "ui/tvalgtst.h"
#include "typetable/all_types.h"

namespace ruko::ui::testing {

class ScriptedDialogs : public DialogService {
public:
    void message(const QString& caption, const QString& text) override {
        captions << caption;
        messages << text;
    }
    bool yesNo(const QString& l1, const QString& l2) override {
        questions << l1 + QLatin1Char('|') + l2;
        return yesAnswer;
    }
    // A modal window: the test acts on it (ticks, clicks) and says its result.
    int exec(QDialog& dialog) override {
        ++execs;
        return onExec ? onExec(dialog) : QDialog::Rejected;
    }
    // The save dialog: the names the test hands out in turn ("" cancels).
    QString saveFileName(const QString& title, const QString& defaultName) override {
        saveRequests << title + QLatin1Char('|') + defaultName;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    // The open dialog: the lists the test hands out in turn (none cancels).
    QStringList openFileNames(const QString& title, const QString& filter) override {
        openRequests << title + QLatin1Char('|') + filter;
        return openAnswers.isEmpty() ? QStringList() : openAnswers.takeFirst();
    }
    QStringList saveRequests;
    QStringList saveAnswers;
    QStringList openRequests;
    QList<QStringList> openAnswers;
    QStringList messages;
    QStringList captions;  // of the messages, in the same order
    QStringList questions;
    bool yesAnswer = true;
    int execs = 0;
    std::function<int(QDialog&)> onExec;
};

// Paints on the window's picture and remembers what was drawn.
class TeeCanvas : public Canvas {
public:
    explicit TeeCanvas(Canvas* inner) : inner_(inner) {}
    void setBrushColor(Color c) override { inner_->setBrushColor(c); rec.setBrushColor(c); }
    void setPenColor(Color c) override { inner_->setPenColor(c); rec.setPenColor(c); }
    void setPenWidth(int w) override { inner_->setPenWidth(w); rec.setPenWidth(w); }
    void setFont(const Font& f) override { inner_->setFont(f); rec.setFont(f); }
    Font font() const override { return inner_->font(); }
    void fillRect(int x1, int y1, int x2, int y2) override { inner_->fillRect(x1, y1, x2, y2); rec.fillRect(x1, y1, x2, y2); }
    void rectangle(int x1, int y1, int x2, int y2) override { inner_->rectangle(x1, y1, x2, y2); rec.rectangle(x1, y1, x2, y2); }
    void line(int x1, int y1, int x2, int y2) override { inner_->line(x1, y1, x2, y2); rec.line(x1, y1, x2, y2); }
    void textOut(int x, int y, const Str& t) override { inner_->textOut(x, y, t); rec.textOut(x, y, t); }
    ruko::testing::RecordingCanvas rec;

private:
    Canvas* inner_;
};

// Runs a dialog modally; act() plays the pupil once the window is up.
inline int runModal(QDialog& w, const std::function<void()>& act) {
    QTimer::singleShot(0, &w, [&] {
        if (!QTest::qWaitForWindowActive(&w)) qWarning("%s not active", qPrintable(w.objectName()));
        act();
    });
    QTimer safety;  // never hang the suite, and never outlive this showing
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, &w, [&] { w.done(-1); });
    safety.start(5000);
    return w.exec();
}

struct Program {
    explicit Program(std::uint64_t seed = 4711) : engine(AllTaskTypes(), seed) {
        // The Qt dialogs a pupil sees are Danish; so are the tests' (once per run).
        static const bool danish = (UseDanishQtTexts(), true);
        (void)danish;
        form1 = CreateWindows(engine, dialogs);
        form1->resize(1024, 768);
        form1->show();
        if (!QTest::qWaitForWindowActive(form1.get())) qWarning("main window not active");
        form2 = form1->Form2;
        // The drawn area as wide as the drawing area, where the picture shows
        // 1:1: the pixels these tests name are the picture's own, shifted by
        // the drawn area's corner (at()).
        const QSize client = form1->centralWidget()->size();
        const QSize design(kDrawnArea.width + form2->x(), kPictureHeight + kExerciseToolbarHeight);
        form1->resize(form1->size() - (client - design));
        if (!QTest::qWaitFor([&] { return form1->centralWidget()->size() == design; }))
            qWarning("the main window did not take the design size");
        tee = std::make_unique<TeeCanvas>(engine.TargetCanvas);
        engine.TargetCanvas = tee.get();
    }
    ~Program() { engine.TargetCanvas = nullptr; }

    // The window takes its own canvas back when it is shown; the tee goes in again.
    void choose(int type) {
        form1->TrainingItems[type - 1]->trigger();
        engine.TargetCanvas = tee.get();
    }
    // "Test" with the given boxes ticked and "OK" pressed in the selection.
    void startTest(std::initializer_list<int> types) {
        dialogs.onExec = [types](QDialog& d) {
            auto* sel = qobject_cast<TValgTst*>(&d);
            if (!sel) return int(QDialog::Rejected);
            for (int k = 1; k <= kTypeCount; ++k)
                if (sel->CheckBox(k)->isChecked()) sel->CheckBox(k)->click();
            for (int k : types) sel->CheckBox(k)->click();
            sel->BitBtn1->click();
            return sel->result();
        };
        form1->Test->trigger();
        dialogs.onExec = nullptr;
        engine.TargetCanvas = tee.get();
    }
    Str correct(int t) const { return engine.AnswerSlots[t].Parts[1].CorrectText; }
    QString correctTyped(int t) const { return toQt(correct(t)).trimmed(); }
    QLineEdit* box(int t) const { return form2->AnswerBox(t); }
    // Picture point (x, y) in PaintBox1, where the window shows it now.
    QPoint at(int x, int y) const {
        const PicturePoint p = form2->Placement().ToArea(x, y);
        return {p.x, p.y};
    }
    QPoint at(QPoint design) const { return at(design.x(), design.y()); }
    // A picture rectangle in PaintBox1.
    QRect over(const QRect& design) const {
        const PictureRect r = form2->Placement().ToArea({design.x(), design.y(), design.width(), design.height()});
        return {r.left, r.top, r.width, r.height};
    }

    // Pixels of exactly colour c in the picture rectangle (x, y, w, h).
    int count(Color c, int x, int y, int w, int h) const {
        const QImage& img = form2->ScreenBitmap;
        const QRgb want = qRgb(c.r, c.g, c.b);
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                if (img.pixel(i, j) == want) ++n;
        return n;
    }
    // The mark cell beside task t's box.
    int markPixels(Color c, int t) const {
        return count(c, form2->MarkX(), 35 * engine.AnswerSlots[t].Parts[1].Line + 60, 70, 24);
    }

    ScriptedDialogs dialogs;
    Engine engine;
    std::unique_ptr<TForm1> form1;
    TForm2* form2 = nullptr;
    std::unique_ptr<TeeCanvas> tee;
};

}  // namespace ruko::ui::testing
