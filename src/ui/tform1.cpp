#include "ui/tform1.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include "engine/task_type.h"
#include "typetable/all_types.h"
#include "ui/app.h"
#include "ui/dialog_service.h"
#include "ui/glyphs.h"
#include "ui/help_window.h"
#include "ui/qt_text.h"
#include "ui/taboutbox.h"
#include "ui/tform2.h"
#include "ui/tform6.h"
#include "flow/test_mode.h"
#include "output/printout.h"
#include "output/task_sheet.h"
#include "output/text_file.h"
#include "results/class_table.h"
#include "results/result_file.h"
#include "ruko_version.h"
#include "ui/print_lines.h"
#include "ui/toverskrif.h"
#include "ui/tpropg.h"
#include "ui/tform7.h"
#include "ui/tform8.h"
#include "ui/tvalgtst.h"
#include "ui/tform9.h"
#include "ui/tklasse.h"

namespace ruko::ui {

namespace {
// A lone Alt, or Esc out of a menu, leaves the menu bar taking the keys, and
// Enter then opens the title it holds. The plain style marks a title only
// while its menu is open, so a pupil typing on would not see where the keys
// went: here the title the bar holds is drawn as an open one.
class MenuBarStyle : public QProxyStyle {
public:
    explicit MenuBarStyle(const QString& base) : QProxyStyle(base) {}
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item && (item->state & State_Selected)) {
            QStyleOptionMenuItem held(*item);
            held.state |= State_Sunken;
            QProxyStyle::drawControl(element, &held, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};
}  // namespace

StartPicture::StartPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Image1"));
    setFixedSize(273, 225);
}

void StartPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintStartPicture(p);
}

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Client")); }

void ClientArea::paintEvent(QPaintEvent*) { StartupTraceFirstPaint(); }

void ClientArea::resizeEvent(QResizeEvent*) { emit resized(); }

TForm1::TForm1(Engine& engine, DialogService& dialogs) : engine_(engine), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm1"));
    setMinimumSize(640, 480);
    setWindowIcon(ProgramIcon());
    Client = new ClientArea(this);
    setCentralWidget(Client);
    Image1 = new StartPicture(Client);
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    buildMenus();
    connect(Client, &ClientArea::resized, this, [this] {
        centreStartPicture();
        if (Form2) Form2->ResizeExerciseWindow();
    });
}

TForm1::~TForm1() {
    // The base destructors hide and delete the child windows after this body;
    // a hide of the exercise window calls its hooks, which must not reach a
    // main window that is no longer whole.
    if (Form2) Form2->setHooks({});
    Client->disconnect(this);
    Timer1->stop();
}

void TForm1::buildMenus() {
    QMenuBar* bar = menuBar();
    auto* style = new MenuBarStyle(QApplication::style()->name());
    style->setParent(this);  // outlives the bar, which is made before it
    bar->setStyle(style);
    Filer = bar->addMenu(QStringLiteral("Filer"));
    Udskriv1 = Filer->addAction(QStringLiteral("Udskriv"), this, &TForm1::Udskriv1Click);
    Udskriv1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Always open: a teacher may look at a class's files whatever is on screen.
    Klasseoversigt1 = Filer->addAction(QStringLiteral("Klasseoversigt…"), this, &TForm1::Klasseoversigt1Click);
    Afslut1 = Filer->addAction(QStringLiteral("Afslut"), this, &TForm1::Afslut1Click);

    Traening = bar->addMenu(QStringLiteral("Træning"));
    for (int k = 1; k <= kTypeCount; ++k) {
        // "1. Hele tal" … "20. Reducer": the names the types' rows declare.
        QAction* a = Traening->addAction(QString::number(k) + QStringLiteral(". ") + toQt(TaskTypeNames(k)));
        connect(a, &QAction::triggered, this, [this, k] { TrainingItemClick(k); });
        TrainingItems[k - 1] = a;
    }

    Test = bar->addAction(QStringLiteral("Test"));
    connect(Test, &QAction::triggered, this, &TForm1::TestClick);

    PrintOpgaver = bar->addMenu(QStringLiteral("Print opgaver"));
    Printppapir1 = PrintOpgaver->addAction(QStringLiteral("Print på papir"), this, &TForm1::Printppapir1Click);
    Printtilfil1 = PrintOpgaver->addAction(QStringLiteral("Print til fil"), this, &TForm1::Printtilfil1Click);

    Hjaelp = bar->addMenu(QStringLiteral("Hjælp"));
    Vejledning1 = Hjaelp->addAction(QStringLiteral("Vejledning"), this, &TForm1::Vejledning1Click);
    // The keys of the fraction editor, where a pupil on a fraction screen
    // looks for help.
    Taster1 = Hjaelp->addAction(QStringLiteral("Taster i brøkregning"), this, &TForm1::Taster1Click);
    Hjaelp->addSeparator();
    Omprogrammet1 = Hjaelp->addAction(QStringLiteral("Om programmet"), this, &TForm1::Omprogrammet1Click);

    // F10 opens the menu bar at "Filer"; the arrow keys go on from there.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &TForm1::OpenMenusByKeys);
    bar->installEventFilter(this);
    // A command run from the bar (after its own handler has run).
    connect(bar, &QMenuBar::triggered, this,
            [this] { QMetaObject::invokeMethod(this, &TForm1::GiveKeysBack, Qt::QueuedConnection); });
}

// F10 gives the bar the keys before it opens "Filer". Opened straight away,
// the bar hands the keys back to the box that had them as soon as the arrows
// reach "Test", a title without a menu: Enter would then go into the box
// instead of opening the test selection. The box gets the keys back once the
// bar is done (GiveKeysBack).
void TForm1::OpenMenusByKeys() {
    QMenuBar* bar = menuBar();
    if (!bar->hasFocus()) keysFrom_ = QApplication::focusWidget();
    bar->setFocus(Qt::MenuBarFocusReason);
    bar->setActiveAction(Filer->menuAction());
}

void TForm1::GiveKeysBack() {
    QMenuBar* bar = menuBar();
    // The bar may hold the keys of a window that is not active now (help,
    // a dialog): they come back to the box when the window does.
    if (focusWidget() != bar || bar->activeAction() || QApplication::activePopupWidget()) return;
    if (keysFrom_ && keysFrom_->isVisible() && keysFrom_->isEnabled()) keysFrom_->setFocus(Qt::MenuBarFocusReason);
    keysFrom_ = nullptr;
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
    // Esc, Enter or a command leave the bar idle after this key: then the
    // keys go back to where they came from.
    if (watched == menuBar() && e->type() == QEvent::KeyPress)
        QMetaObject::invokeMethod(this, &TForm1::GiveKeysBack, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, e);
}

void TForm1::attachWindows(TForm2* form2) {
    Form2 = form2;
    // Each of these costs fonts and layout before the first paint and is not
    // on the first screen; each is made on its first use and kept.
    AboutBox.setMaker([this] { return new TAboutBox(this); });
    Form6.setMaker([this] { return new TForm6(this); });
    Form7.setMaker([this] {
        auto* form7 = new TForm7(dialogs_, this);
        form7->onHeading = [this] { dialogs_.exec(*Overskrif); };
        form7->onPrint = [this] {
            Form2->Guarded([this] { PrintLines(Form2->Flow().ResultPrintout(), PrintKind::Printout, dialogs_, Form7); });
        };
        form7->onCopy = [this] {
            const std::vector<Str> lines = Form2->Flow().ResultCopyLines(fromQt(windowTitle()));
            QGuiApplication::clipboard()->setText(
                QString::fromStdString(toUtf8(ClipboardText(engine_.HeadingText, lines))));
        };
        form7->onSave = [this] { SaveResult(); };
        return form7;
    });
    Form8.setMaker([this] { return new TForm8(this); });
    Overskrif.setMaker([this] { return new TOverskrif(engine_, this); });
    Form9.setMaker([this] { return new TForm9(this); });
    PrOpg.setMaker([this] {
        auto* prOpg = new TPrOpg(engine_, dialogs_, this);
        prOpg->onOk = [this](const SheetChoice& choice) { MakeTaskSheet(choice); };
        return prOpg;
    });
    ValgTst.setMaker([this] { return new TValgTst(engine_, dialogs_, this); });
    Klasse.setMaker([this] { return new TKlasse(dialogs_, this); });
    Form2->setHooks(MainWindowHooks{
        .setPrintEnabled = [this](bool on) { Udskriv1->setEnabled(on); },
        .setPrintTasksEnabled = [this](bool on) { PrintOpgaver->menuAction()->setEnabled(on); },
        .setTestEnabled = [this](bool on) { Test->setEnabled(on); },
        .hideStartPicture = [this] { Timer1Timer(); },
        .openHelp = [this] { Vejledning1Click(); },
        .showReminder = [this](const ReminderView& r, QPoint at, double factor) { Form8->Apply(r, at, factor); },
        .showResults =
            [this] {
                Form7->ShowResults(BuildResultList(engine_));
                dialogs_.exec(*Form7);
            },
        .openHeading = [this] { dialogs_.exec(*Overskrif); },
    });
}

void TForm1::centreStartPicture() { Image1->move(width() / 2 - 140, height() / 2 - 120); }

void TForm1::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shown_) return;
    shown_ = true;
    // The version is the About box's, so the two never disagree; the box is
    // not made for this, its label would say what it says at first.
    const QString version = AboutBox.made() ? AboutBox->Version->text() : TAboutBox::FirstVersionText();
    setWindowTitle(QStringLiteral("   Ruko:   Færdighedsregning   ") + version);
    if (QScreen* s = screen()) setGeometry(s->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    centreStartPicture();
    Udskriv1->setEnabled(false);
    Timer1->start(3000);
    // The engine was seeded from the clock when the program made it.
}

void TForm1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (ShuttingDown) return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) && shown_ && pos() != QPoint(0, 0))
        move(0, 0);
    centreStartPicture();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // "Afslut" and the close box both end here. A running test is lost on
    // closing, and a pupil can get here by accident (Enter twice in the menu
    // bar), so the test is kept unless the pupil says otherwise.
    if (Form2 && Form2->Flow().TestUnfinished()) {
        if (askingToClose_) {  // a second close while the question is up
            e->ignore();
            return;
        }
        askingToClose_ = true;
        const bool yes = dialogs_.yesNo(QStringLiteral("Testen er ikke afsluttet."),
                                        QStringLiteral("Vil du afslutte programmet alligevel?"));
        askingToClose_ = false;
        if (!yes) {
            e->ignore();
            return;
        }
    }
    ShuttingDown = true;
    if (Form2) Form2->ShutDown();
    if (help_) help_->close();
    QMainWindow::closeEvent(e);
}

void TForm1::Timer1Timer() {
    Timer1->stop();
    Image1->hide();
}


void TForm1::TrainingItemClick(int k) { Form2->ChooseTraining(k); }

void TForm1::TestClick() {
    Form2->BeginTestSelection();
    dialogs_.exec(*ValgTst);
    Form2->StartChosenTest();
    // "Test" stands on the bar itself, which still holds it until this
    // returns: a cancelled selection gives the box its keys back after that.
    QMetaObject::invokeMethod(this, &TForm1::GiveKeysBack, Qt::QueuedConnection);
}

void TForm1::Printppapir1Click() {
    engine_.RenderForPrint();
    PrOpg->Prepare(true);
    dialogs_.exec(*PrOpg);
}

void TForm1::Printtilfil1Click() {
    engine_.RenderForPrint();
    PrOpg->Prepare(false);
    dialogs_.exec(*PrOpg);
}

void TForm1::Udskriv1Click() { Form2->PrintScreen(); }

void TForm1::MakeTaskSheet(const SheetChoice& choice) {
    SheetOrder order;
    for (int p = 1; p <= engine_.TypeCount; ++p) order.types.push_back(engine_.TypeSequence[p]);
    order.name = choice.name;
    order.toPaper = choice.toPaper;
    order.answerKey = choice.answerKey;
    // Files have no pages: no printer is asked, so a machine without one writes them too.
    if (choice.toPaper) order.linesPerPage = DefaultLinesPerPage();
    SheetOutput out;
    bool built = false;
    Form2->Guarded([this, &order, &out, &built] {
        out = MakeSheets(engine_, order);
        built = true;
    });
    if (!built) return;
    if (choice.toPaper) {
        Form2->Guarded([this, &out] { PrintLines(LinesOf(out.printText), PrintKind::TaskSheet, dialogs_, this); });
        return;
    }
    WriteTaskFile(QStringLiteral(" Gem opgave(r) "), bytesToQt(out.sheetFileName), out.sheetText);
    // The answer key is offered whatever became of the first file.
    if (choice.answerKey) WriteTaskFile(QStringLiteral(" Gem facitliste "), bytesToQt(out.keyFileName), out.keyText);
}

void TForm1::WriteTaskFile(const QString& title, const QString& defaultName, const std::string& lfText) {
    const QString path = dialogs_.saveFileName(title, defaultName);
    if (path.isEmpty()) return;
    const WriteResult saved = SaveTextFile(path.toStdString(), CrLf(lfText));
    if (!saved.ok()) dialogs_.message(QStringLiteral(" "), toQt(SaveMessage(saved)));
}

void TForm1::SaveResult() {
    if (!engine_.Mode.TestEnded()) return;
    // The file is known by the pupil's name: without one the teacher could not
    // tell whose it is, and the class table would refuse it.
    if (!NamesAPupil(engine_.HeadingText)) {
        // "Fortryd" is the pupil's own no: nothing more is said.
        if (dialogs_.exec(*Overskrif) != QDialog::Accepted) return;
        if (!NamesAPupil(engine_.HeadingText)) {
            dialogs_.message(QStringLiteral(" "), QString::fromUtf8(kNameFirstUtf8));
            return;
        }
    }
    ResultFileOut file;
    bool built = false;
    Form2->Guarded([&] {
        file = ResultFileOfTest(engine_, Form2->Flow().TestEndedAt(), RUKO_VERSION);
        built = true;
    });
    if (!built) return;
    const QString path = dialogs_.saveFileName(QStringLiteral(" Gem resultat "), QString::fromStdString(file.fileName));
    if (path.isEmpty()) return;
    const WriteResult saved = SaveTextFile(path.toStdString(), file.text);
    if (!saved.ok()) dialogs_.message(QStringLiteral(" "), toQt(SaveMessage(saved)));
}

void TForm1::Klasseoversigt1Click() {
    const QStringList paths = dialogs_.openFileNames(QStringLiteral(" Åbn resultatfiler "), ResultFileFilter());
    if (paths.isEmpty()) return;
    Klasse->ShowTable(BuildClassTable(ReadResultFiles(paths)));
    dialogs_.exec(*Klasse);
}

void TForm1::Afslut1Click() { close(); }

void TForm1::Vejledning1Click() {
    if (!help_) help_ = new HelpWindow(this);
    help_->showContents();
}

void TForm1::Taster1Click() { dialogs_.exec(*Form9); }

void TForm1::Omprogrammet1Click() { dialogs_.exec(*AboutBox); }

}  // namespace ruko::ui
