// ruko-screens OUTDIR TYPE...: saves the exercise window of each training
// type as PNG files (the fresh screen, after "Kontrol" and after "Facit"),
// for a developer to look at. The first answer is typed wrong on purpose,
// the others right, so both marks show.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <cstdio>

#include "model/catalogue.h"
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
};
}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ruko-screens OUTDIR TYPE...\n");
        return 2;
    }
    QDir().mkpath(args[1]);
    ruko::Engine engine(ruko::AllTaskTypes(), 20260306);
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
        for (int t = 1; t <= ruko::TasksPerScreen(type); ++t) {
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
