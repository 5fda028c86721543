// ruko-screens [--seed N] OUTDIR TYPE...: saves the exercise window of each
// training type as PNG files (the fresh screen, after "Kontrol" and after
// "Facit"), for a developer to look at. The first answer is typed wrong on
// purpose, the others right, so both marks show; on a fraction screen the
// answers are typed into the fraction editor's boxes, so that the picture
// shows them drawn. Another seed shows other numbers, e.g. to find a screen
// with a case worth looking at.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <cstdint>
#include <cstdio>

#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"
#include "ui/tform1.h"
#include "ui/tform2.h"
#include "typetable/all_types.h"

namespace {
class PrintingDialogs : public ruko::ui::DialogService {
public:
    void message(const QString& caption, const QString& text) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(caption), qPrintable(text));
    }
    bool yesNo(const QString&, const QString&) override { return true; }
    int exec(QDialog&) override { return 0; }
    QString saveFileName(const QString&, const QString&) override { return {}; }
    QStringList openFileNames(const QString&, const QString&) override { return {}; }
};

// Keys as the keyboard sends them to the exercise window's focused box:
// "\r" is Enter, "b" starts a fraction.
void Press(ruko::ui::TForm2* f2, const QString& keys) {
    for (const QChar ch : keys) {
        QWidget* box = f2->window()->focusWidget();
        if (!box) return;
        const bool enter = ch == QLatin1Char('\r');
        const int key = enter ? int(Qt::Key_Return) : int(ch.toUpper().unicode());
        const QString text = enter ? QStringLiteral("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(box, &release);
        QApplication::processEvents();
    }
}

// Task t's correct fraction answer as keys, its last part one more when `wrong`.
QString FractionKeys(const ruko::TAnswerSlot& a, bool wrong) {
    const int parts = ruko::PartCount(a.Kind);
    const auto part = [&](int k) {
        return QString::number(a.Parts[k].CorrectNumber + (wrong && k == parts ? 1 : 0));
    };
    switch (a.Kind) {
    case ruko::AnswerForm::Whole: return part(1) + QStringLiteral("\r");
    case ruko::AnswerForm::Fraction:
        return QStringLiteral("b") + part(1) + QStringLiteral("\r") + part(2) + QStringLiteral("\r");
    case ruko::AnswerForm::Mixed:
        return part(1) + QStringLiteral("b") + part(2) + QStringLiteral("\r") + part(3) + QStringLiteral("\r");
    case ruko::AnswerForm::None: break;
    }
    return {};
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList args = QApplication::arguments();
    std::uint64_t seed = 20260306;
    // Anywhere among the arguments, so that tools/e2e/screenshots.sh passes it on with the types.
    if (const qsizetype at = args.indexOf(QStringLiteral("--seed")); at > 0) {
        bool ok = false;
        seed = at + 1 < args.size() ? args[at + 1].toULongLong(&ok) : 0;
        if (!ok) {
            std::fprintf(stderr, "--seed takes a whole number\n");
            return 2;
        }
        args.remove(at, 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ruko-screens [--seed N] OUTDIR TYPE...\n");
        return 2;
    }
    QDir().mkpath(args[1]);
    ruko::Engine engine(ruko::AllTaskTypes(), seed);
    PrintingDialogs dialogs;
    auto form1 = ruko::ui::CreateWindows(engine, dialogs);
    form1->show();
    form1->resize(1024, 768);
    QApplication::processEvents();
    ruko::ui::TForm2* f2 = form1->Form2;
    int failures = 0;
    for (int i = 2; i < args.size(); ++i) {
        const int type = args[i].toInt();
        if (type < 1 || type > ruko::kTypeCount) {
            std::fprintf(stderr, "no task type %d\n", type);
            ++failures;
            continue;
        }
        form1->TrainingItemClick(type);
        QApplication::processEvents();
        const QString base = QStringLiteral("%1/type-%2").arg(args[1]).arg(type, 2, 10, QLatin1Char('0'));
        f2->grab().save(base + QStringLiteral(".png"));
        for (int t = 1; t <= ruko::TasksPerScreen(type) && engine.FractionMode(); ++t)
            Press(f2, FractionKeys(engine.AnswerSlots[t], t == 1));
        for (int t = 1; t <= ruko::TasksPerScreen(type) && !engine.FractionMode(); ++t) {
            const ruko::Str right = engine.AnswerSlots[t].Parts[1].CorrectText;
            QString text = ruko::ui::toQt(right).trimmed();
            if (t == 1) text += QStringLiteral("1");
            f2->AnswerBox(t)->setText(text);
        }
        f2->SpeedButton3Click();
        QApplication::processEvents();
        f2->grab().save(base + QStringLiteral("-kontrol.png"));
        f2->SpeedButton4Click();
        QApplication::processEvents();
        f2->grab().save(base + QStringLiteral("-facit.png"));
        std::printf("%s.png, %s-kontrol.png, %s-facit.png\n", qPrintable(base), qPrintable(base),
                    qPrintable(base));
    }
    return failures == 0 ? 0 : 1;
}
