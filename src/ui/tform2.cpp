#include "ui/tform2.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QApplication>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QShortcut>
#include <QSignalBlocker>
#include <QValidator>
#include <QWindow>

#include "engine/task_type.h"
#include "flow/answers.h"
#include "flow/reminder_layout.h"
#include "output/printout.h"
#include "ui/print_lines.h"
#include "ui/dialog_service.h"
#include "ui/glyphs.h"
#include "ui/qt_text.h"
#include "ui/speed_button.h"

namespace ruko::ui {

namespace {
constexpr QSize kMinPicture(kPictureWidth, kPictureHeight);
const QColor kFace(kButtonFace.r, kButtonFace.g, kButtonFace.b);

QFrame* makeBevel(const char* name, QRect r, QWidget* parent) {
    auto* b = new QFrame(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFrameStyle(QFrame::Box | QFrame::Sunken);
    b->setGeometry(r);
    return b;
}
}  // namespace

// Holds a text answer box to what its key filter lets in, whatever way the
// text came: keys, the input method (dead keys, compose), the X11 selection.
class AnswerValidator : public QValidator {
public:
    AnswerValidator(const Engine& engine, int box, QObject* parent)
        : QValidator(parent), engine_(engine), box_(box) {}

    State validate(QString& input, int&) const override {
        QString kept;
        kept.reserve(input.size());
        for (const QChar ch : input) {
            const Str byte = fromQt(QString(ch));
            if (byte.size() != 1) return Invalid;
            const auto filtered = FilterAnswerText(engine_.TypeCase(engine_.CurrentType()), box_, byte);
            if (!filtered) return Invalid;
            kept += toQt(*filtered);
        }
        input = kept;  // "," typed by any way arrives as "."
        return Acceptable;
    }

private:
    const Engine& engine_;
    int box_;
};

// The fraction editor's boxes take what its key rule lets through, whatever
// way the text came.
class FractionBoxValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        for (const QChar ch : input) {
            const Str byte = fromQt(QString(ch));
            if (byte.size() != 1 || byte[0] == 8 || !FractionBoxTakes(byte[0])) return Invalid;
        }
        return Acceptable;
    }
};



// Shows a box's text and limit as the core holds them. The box is silent
// meanwhile: what the window shows is never reported back as the pupil's
// typing. Its limit never cuts the text it is given (a limit lowered below the
// old text would cut that and report the cut), and 0 means no limit.
static void ShowText(QLineEdit* e, const Str& stored, int maxLength) {
    const QSignalBlocker quiet(e);
    const QString text = toQt(stored);
    const int limit = maxLength > 0 ? maxLength : 32767;
    e->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
    // setText, never clear(): clear() keeps an undo step each time.
    if (e->text() != text) e->setText(text);
}

// ---- PaintBox1 --------------------------------------------------------------

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PaintBox1"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaintBox::setPicture(const QImage* picture, QPoint at) {
    picture_ = picture;
    at_ = at;
}

void PaintBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    if (!picture_ || picture_->isNull()) {
        p.fillRect(e->rect(), kFace);
        return;
    }
    const QRect shown(at_, picture_->deviceIndependentSize().toSize());
    // The face around the picture; the picture itself only where it was exposed.
    for (const QRect& r : QRegion(e->rect()).subtracted(shown)) p.fillRect(r, kFace);
    const QRect exposed = e->rect() & shown;
    if (exposed.isEmpty()) return;
    const qreal ratio = picture_->devicePixelRatio();
    const QRect source((exposed.topLeft() - at_) * ratio, exposed.size() * ratio);
    p.drawImage(exposed, *picture_, source);
}

void PaintBox::resizeEvent(QResizeEvent*) { emit resized(); }

void PaintBox::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    emit mouseUp(p.x(), p.y());
}

// ---- TForm2 -----------------------------------------------------------------

SpeedButton* TForm2::makeButton(const char* name, int x, int glyph, const QString& caption,
                                const QString& hint, void (TForm2::*slot)()) {
    auto* b = new SpeedButton(QString::fromLatin1(name), static_cast<Glyph>(glyph),
                              caption, hint, Panel1);
    b->move(x, 8);
    connect(b, &SpeedButton::clicked, this, slot);
    return b;
}

TForm2::TForm2(Engine& engine, DialogService& dialogs, QWidget* parent)
    : QWidget(parent), engine_(engine), dialogs_(dialogs), flow_(engine) {
    setObjectName(QStringLiteral("TForm2"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kFace);
    setPalette(pal);
    hide();

    // The picture is made when the first screen is drawn on it or the window
    // shows: a pupil who only looks at the start picture never needs it.
    canvas_ = std::make_unique<QtCanvas>(&ScreenBitmap);
    canvas_->setBlank(kMinPicture, kFace);
    canvas_->setBrushColor(kButtonFace);
    engine_.TargetCanvas = canvas_.get();

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 0, 598, kExerciseToolbarHeight);

    Bevel1 = makeBevel("Bevel1", {16, 4, 121, 41}, Panel1);
    Bevel4 = makeBevel("Bevel4", {144, 4, 209, 42}, Panel1);
    Bevel2 = makeBevel("Bevel2", {144, 4, 169, 41}, Panel1);
    Bevel3 = makeBevel("Bevel3", {360, 4, 89, 41}, Panel1);

    using G = Glyph;
    auto g = [](G x) { return static_cast<int>(x); };
    SpeedButton1 = makeButton("SpeedButton1", 24, g(G::Print), {}, QStringLiteral("Udskriv"), &TForm2::SpeedButton1Click);
    SpeedButton2 = makeButton("SpeedButton2", 60, g(G::Heading), {},
                              QStringLiteral("Navn eller overskrift til udskrifter"), &TForm2::SpeedButton2Click);
    SpeedButton13 = makeButton("SpeedButton13", 96, g(G::Copy), {}, QStringLiteral("Kopier til Klippebordet"),
                               &TForm2::SpeedButton13Click);
    SpeedButton3 = makeButton("SpeedButton3", 152, g(G::Check), QStringLiteral("  &K"),
                              QStringLiteral("Kontrol (Alt+K)"), &TForm2::SpeedButton3Click);
    SpeedButton4 = makeButton("SpeedButton4", 192, g(G::AnswerKey), QStringLiteral("  &F"),
                              QStringLiteral("Facit (Alt+F)"), &TForm2::SpeedButton4Click);
    SpeedButton5 = makeButton("SpeedButton5", 232, g(G::NewTask), QStringLiteral("  &O"),
                              QStringLiteral("Ny opgave (Alt+O)"), &TForm2::SpeedButton5Click);
    SpeedButton6 = makeButton("SpeedButton6", 312, g(G::Next), QStringLiteral("  &T"),
                              QStringLiteral("Ny opgavetype (Alt+T)"), &TForm2::SpeedButton6Click);
    SpeedButton14 = makeButton("SpeedButton14", 272, g(G::Previous), QStringLiteral("  &T"),
                               QStringLiteral("Til foregående opgavetype (Alt+T)"), &TForm2::SpeedButton14Click);
    SpeedButton7 = makeButton("SpeedButton7", 152, g(G::EndTest), QStringLiteral("&S"),
                              QStringLiteral("Slut testen (Alt+S)"), &TForm2::SpeedButton7Click);
    SpeedButton8 = makeButton("SpeedButton8", 192, g(G::Results), QStringLiteral("&R"),
                              QStringLiteral("Vis testResultat (Alt+R)"), &TForm2::SpeedButton8Click);
    SpeedButton9 = makeButton("SpeedButton9", 232, g(G::Previous), QStringLiteral("  &F"),
                              QStringLiteral("Til foregående opgavetype (Alt+T)"), &TForm2::SpeedButton9Click);
    SpeedButton10 = makeButton("SpeedButton10", 272, g(G::Next), QStringLiteral("  &N"),
                               QStringLiteral("Næste opgavetype (Alt+N)"), &TForm2::SpeedButton10Click);
    SpeedButton11 = makeButton("SpeedButton11", 368, g(G::FractionNumerator), {},
                               QStringLiteral("Klar til at indtaste tælleren i brøken "), &TForm2::SpeedButton11Click);
    SpeedButton12 = makeButton("SpeedButton12", 408, g(G::FractionRestart), {},
                               QStringLiteral("Start helt forfra på tallet"), &TForm2::SpeedButton12Click);
    // The buttons without a letter: printing is the menu's Ctrl+P, which
    // prints what this button prints; the other two have keys of their own.
    SpeedButton1->setKey(PrintKey(), nullptr);
    SpeedButton2->setKey(HeadingKey(), this);
    SpeedButton13->setKey(CopyKey(), this);
    // Accelerators go to the first visible, enabled button in this order.
    buttonOrder_ = {SpeedButton1, SpeedButton2, SpeedButton13, SpeedButton3, SpeedButton4,
                    SpeedButton5, SpeedButton6, SpeedButton14, SpeedButton7, SpeedButton8,
                    SpeedButton9, SpeedButton10, SpeedButton11, SpeedButton12};
    for (SpeedButton* b : {SpeedButton7, SpeedButton8, SpeedButton9, SpeedButton10, SpeedButton11,
                           SpeedButton12})
        b->hide();
    Bevel2->hide();
    Bevel3->hide();

    Label1 = new QLabel(QStringLiteral("Træning"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont lf(QStringLiteral("Courier New"));
    lf.setPixelSize(21);
    lf.setBold(true);
    Label1->setFont(lf);
    Label1->move(496, 16);
    Label1->resize(140, 24);

    Panel3 = new QScrollArea(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setFrameShape(QFrame::NoFrame);
    Panel3->setWidgetResizable(false);
    Panel3->viewport()->setAutoFillBackground(false);
    PaintBox1 = new PaintBox(nullptr);
    PaintBox1->setPicture(&ScreenBitmap, {});
    Panel3->setWidget(PaintBox1);
    connect(PaintBox1, &PaintBox::resized, this, [this] {
        if (!fitting_) refit();
    });
    // The note is a window of its own: it goes where the scrolled picture goes.
    for (QScrollBar* bar : {Panel3->horizontalScrollBar(), Panel3->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TForm2::PlaceReminder);

    auto makeEdit = [this](const char* name, int maxLength) {
        auto* e = new QLineEdit(PaintBox1);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0) e->setMaxLength(maxLength);
        e->setContextMenuPolicy(Qt::NoContextMenu);  // no paste around the key filter
        e->setAcceptDrops(false);
        e->hide();
        return e;
    };
    Edit1 = makeEdit("Edit1", 2);
    Edit2 = makeEdit("Edit2", 3);
    Edit3 = makeEdit("Edit3", 3);
    Edit4 = makeEdit("Edit4", 0);
    Edit5 = makeEdit("Edit5", 0);
    Edit6 = makeEdit("Edit6", 0);
    Edit7 = makeEdit("Edit7", 0);
    boxes_ = {Edit4, Edit5, Edit6, Edit7};
    QFont ef(QStringLiteral("Arial"));
    ef.setPixelSize(pixelSizeOf(14));
    Edit4->setFont(ef);
    designBoxHeight_ = Edit4->sizeHint().height();
    for (int t = 1; t <= 4; ++t) {
        QLineEdit* e = boxes_[static_cast<std::size_t>(t - 1)];
        e->setFont(ef);
        e->installEventFilter(this);
        e->setValidator(new AnswerValidator(engine_, t, e));
        connect(e, &QLineEdit::textChanged, this, [this, t] { EditChange(t); });
    }
    for (int k = 1; k <= 3; ++k) {
        QLineEdit* e = FractionBox(k);
        e->installEventFilter(this);
        e->setValidator(new FractionBoxValidator(e));
        connect(e, &QLineEdit::textChanged, this,
                [this, k](const QString& text) { flow_.editor().TextChanged(k, fromQt(text)); });
    }
    connect(PaintBox1, &PaintBox::mouseUp, this, &TForm2::PaintBox1MouseUp);

    for (const char letter : {'K', 'F', 'O', 'T', 'S', 'R', 'N'}) {
        auto* sc = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(letter)), this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this,
                [this, letter] { Accelerator(QChar(QLatin1Char(letter)).toLower()); });
    }
    // Zoom by hand: Ctrl++ (also Ctrl+= where + needs Shift), Ctrl+-, Ctrl+0.
    const std::pair<QKeySequence, void (TForm2::*)()> zooms[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm2::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &TForm2::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm2::ZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), &TForm2::ZoomToFit},
    };
    for (const auto& [keys, slot] : zooms) {
        auto* sc = new QShortcut(keys, this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, slot);
    }
}

TForm2::~TForm2() {
    if (engine_.TargetCanvas == canvas_.get()) engine_.TargetCanvas = nullptr;
}

QLineEdit* TForm2::AnswerBox(int task) const {
    if (task < 1 || task > 4) throwRange("answer box", task, 1, 4);
    return boxes_[static_cast<std::size_t>(task - 1)];
}

QLineEdit* TForm2::FractionBox(int k) const {
    if (k < 1 || k > 3) throwRange("fraction box", k, 1, 3);
    return k == 1 ? Edit1 : (k == 2 ? Edit2 : Edit3);
}

int TForm2::MarkX() const { return flow_.MarkX(); }
int TForm2::KeyX() const { return flow_.KeyX(); }

void TForm2::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& ex) {
        // The English detail is for whoever reads the program's error output.
        qWarning("ruko: %s", ex.what());
        dialogs_.message(QStringLiteral("Ruko"),
                         [&ex] {
                             const std::array<Str, 2> said = StoppedMessage(ex);
                             return toQt(said[0]) + QLatin1Char('\n') + toQt(said[1]);
                         }());
    }
}


// ---- window events ----------------------------------------------------------

void TForm2::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Another screen may have another device pixel ratio: the picture is drawn anew for it.
    if (QWindow* w = window()->windowHandle())
        connect(w, &QWindow::screenChanged, this, &TForm2::ScreenChanged, Qt::UniqueConnection);
    // The reminder note is a window of its own: it follows the picture when the main window moves.
    if (window() != this) window()->installEventFilter(this);
    if (e->spontaneous()) return;
    engine_.TargetCanvas = canvas_.get();
    ResizeExerciseWindow();
}

void TForm2::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (e->spontaneous()) return;  // minimising the main window keeps the answers
    HideAnswerBoxes();
    if (hooks_.hideStartPicture) hooks_.hideStartPicture();
}

void TForm2::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Panel1->setGeometry(0, 0, width(), kExerciseToolbarHeight);
    Panel3->setGeometry(0, kExerciseToolbarHeight, width(), std::max(0, height() - kExerciseToolbarHeight));
    refit();
    PaintBox1->update();
}

void TForm2::ResizeExerciseWindow() {
    if (!isVisible() || !parentWidget()) return;
    const QWidget* client = parentWidget();
    setGeometry(x(), 0, client->width() - x(), client->height());
    fitPicture();
    PaintBox1->update();
}

// The picture is shown at the factor at which its drawn area fits the
// drawing area, or at the pupil's zoom step. At a factor of one on an
// ordinary screen that is the design image itself, moved so that its drawn
// area is in view; otherwise the canvas draws it afresh at the shown size and
// device pixel ratio, so text stays sharp.
void TForm2::fitPicture() {
    // The room without scroll bars; a picture larger than it gets them, each
    // taking room from the other way.
    const QSize room = Panel3->size();
    PicturePlacement at;
    at.factor = zoom_.Factor(room.width(), room.height());
    const PictureRect drawn = at.ToArea(kDrawnArea);
    const QSize picture(drawn.width, drawn.height);
    const int bar = Panel3->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Panel3);
    bool across = picture.width() > room.width(), down = picture.height() > room.height();
    if (across && !down) down = picture.height() > room.height() - bar;
    if (down && !across) across = picture.width() > room.width() - bar;
    const QSize view(room.width() - (down ? bar : 0), room.height() - (across ? bar : 0));
    const QSize area = room.isEmpty() ? QSize() : picture.expandedTo(view);
    if (PaintBox1->size() != area) {
        const QScopedValueRollback quiet(fitting_, true);
        PaintBox1->resize(area);
    }
    const PicturePlacement place = zoom_.Place(area.width(), area.height());
    const qreal ratio = PaintBox1->devicePixelRatioF();
    // An area with no pixels (a window not laid out yet) has nothing to show.
    const bool designSize = area.isEmpty() || (place.factor == 1.0 && ratio == 1.0);
    if (designSize) {
        if (!shownPicture_.isNull() || !(place == placement_)) PaintBox1->update();
        canvas_->showOn(nullptr, {}, place, ratio);
        shownPicture_ = QImage();
        PaintBox1->setPicture(&ScreenBitmap, QPoint(place.originX, place.originY));
    } else if (!(place == placement_ && shownPicture_.devicePixelRatio() == ratio &&
                 shownPicture_.deviceIndependentSize().toSize() == area)) {
        canvas_->showOn(&shownPicture_, area, place, ratio);
        PaintBox1->setPicture(&shownPicture_, {});
        PaintBox1->update();
    }
    placement_ = place;
}

QRect TForm2::overPicture(int left, int top, int width, int height) const {
    const PictureRect r = placement_.ToArea({left, top, width, height});
    return QRect(r.left, r.top, r.width, r.height);
}

void TForm2::refit() {
    fitPicture();
    // A resize while a view is applied (the window showing itself) is placed
    // by that view; applying it twice would use up its focus.
    if (!applying_) ApplyView();
}

void TForm2::ScreenChanged() { refit(); }

void TForm2::ZoomIn() {
    zoom_.ZoomIn(Panel3->width(), Panel3->height());
    refit();
}

void TForm2::ZoomOut() {
    zoom_.ZoomOut(Panel3->width(), Panel3->height());
    refit();
}

void TForm2::ZoomToFit() {
    zoom_.Fit();
    refit();
}

// ---- showing what the flow says ------------------------------------------------

void TForm2::HideAnswerBoxes() {
    flow_.Close();
    ApplyView();
}

void TForm2::ShutDown() {
    shuttingDown_ = true;
    hide();
}

void TForm2::ApplyView() {
    const QScopedValueRollback applying(applying_, true);
    const WindowView& v = flow_.view();
    if (v.shown && !isVisible() && !shuttingDown_) show();
    Label1->setText(toQt(v.label));
    const ToolbarView& b = v.buttons;
    const std::pair<SpeedButton*, const ButtonView*> buttons[] = {
        {SpeedButton1, &b.print},           {SpeedButton2, &b.heading},        {SpeedButton3, &b.check},
        {SpeedButton4, &b.key},             {SpeedButton5, &b.newScreen},      {SpeedButton6, &b.nextType},
        {SpeedButton7, &b.endTest},         {SpeedButton8, &b.results},        {SpeedButton9, &b.previousTestType},
        {SpeedButton10, &b.nextTestType},   {SpeedButton11, &b.startFraction}, {SpeedButton12, &b.startOver},
        {SpeedButton13, &b.copy},           {SpeedButton14, &b.previousType}};
    for (const auto& [button, shown] : buttons) {
        button->setVisible(shown->visible);
        button->setEnabled(shown->enabled);
    }
    SpeedButton1->setToolTip(toQt(v.printHint));
    Bevel2->setVisible(v.testBevel);
    Bevel3->setVisible(v.fractionBevel);
    Bevel4->setVisible(v.trainingBevel);
    if (hooks_.setPrintEnabled) hooks_.setPrintEnabled(v.menuPrint);
    if (hooks_.setTestEnabled) hooks_.setTestEnabled(v.menuTest);
    if (hooks_.setPrintTasksEnabled) hooks_.setPrintTasksEnabled(v.menuPrintTasks);

    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(placement_.Scaled(pixelSizeOf(14)));
    for (int t = 1; t <= 4; ++t) {
        const AnswerBoxView& b = v.answerBoxes[static_cast<std::size_t>(t - 1)];
        QLineEdit* e = AnswerBox(t);
        if (b.visible) {
            if (e->font() != f) e->setFont(f);
            const QRect r = overPicture(b.left, b.top, b.width, 0);
            e->setGeometry(r.left(), r.top(), r.width(), AnswerBoxHeight(e));
        }
        ShowText(e, b.text, b.maxLength);
        e->setEnabled(b.enabled);
        e->setVisible(b.visible);
    }
    if (v.focusSerial != appliedBoxFocus_) {
        appliedBoxFocus_ = v.focusSerial;
        if (v.focusBox >= 1 && v.focusBox <= 4 && AnswerBox(v.focusBox)->isVisible())
            AnswerBox(v.focusBox)->setFocus();
    }
    ApplyEditorView();
    // Only what was drawn on is shown anew: a key on a projector-sized picture
    // repaints its box and the cells around it, not the whole screen.
    const QRect drawn = canvas_->takeDrawn();
    if (!drawn.isEmpty())
        PaintBox1->update(overPicture(drawn.x(), drawn.y(), drawn.width(), drawn.height()).adjusted(-2, -2, 2, 2));
    KeepFocusInView();
    ApplySpokenTexts();
}

int TForm2::AnswerBoxHeight(const QLineEdit* box) const {
    const int own = box->sizeHint().height();
    return placement_.factor >= 1.0 ? own : std::min(own, placement_.Scaled(designBoxHeight_));
}

void TForm2::KeepFocusInView() {
    QWidget* f = QApplication::focusWidget();
    if (!f || f->parentWidget() != PaintBox1 || !f->isVisible()) return;
    const QRect box = f->geometry();
    // The marks and the key stand right of the boxes, up to the frame's edge;
    // where both do not fit, the box wins.
    const PicturePoint edge = placement_.ToArea(kDrawnArea.left + kDrawnArea.width - 5, 0);
    Panel3->ensureVisible(edge.x, box.center().y(), 0, box.height());
    // The whole box (ensureWidgetVisible would keep only a box's caret in view).
    Panel3->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + 8, box.height() / 2 + 8);
}

void TForm2::PlaceReminder() {
    if (!hooks_.showReminder) return;
    // The note sits over the picture's top right, beside the tasks.
    const PicturePoint at = placement_.ToArea(kReminderAt.x, kReminderAt.y);
    hooks_.showReminder(flow_.editor().view().reminder, PaintBox1->mapToGlobal(QPoint(at.x, at.y)), placement_.factor);
}

void TForm2::ApplyEditorView() {
    const FractionEditorView& v = flow_.editor().view();
    for (int k = 1; k <= 3; ++k) {
        const EditorBox& b = v.boxes[static_cast<std::size_t>(k - 1)];
        QLineEdit* e = FractionBox(k);
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(placement_.Scaled(pixelSizeOf(b.pointSize)));
        f.setBold(b.bold);
        if (e->font() != f) e->setFont(f);
        if (b.width > 0) e->setGeometry(overPicture(b.left, b.top, b.width, b.height));
        ShowText(e, b.text, b.maxLength);
        e->setEnabled(b.enabled);
        e->setVisible(b.visible);
    }
    if (v.focusSerial != appliedFocus_) {
        appliedFocus_ = v.focusSerial;
        if (v.focus >= 1 && v.focus <= 3 && FractionBox(v.focus)->isVisible()) {
            QLineEdit* e = FractionBox(v.focus);
            e->setFocus();
            e->end(false);
        }
    }
    SpeedButton11->setEnabled(v.button11Enabled);
    SpeedButton12->setEnabled(v.button12Enabled);
    PlaceReminder();
}

namespace {
QString spokenLines(const std::vector<Str>& lines) {
    QStringList said;
    for (const Str& l : lines) said << toQt(l);
    return said.join(QLatin1Char('\n'));
}
// Each change is an event on the accessibility bus, which a screen reader may
// speak: only a changed text is set.
void setSpokenName(QWidget* w, const QString& name) {
    if (w->accessibleName() != name) w->setAccessibleName(name);
}
void setSpokenDescription(QWidget* w, const QString& description) {
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}
}  // namespace

// Qt tells the accessibility bridge (AT-SPI on Linux) of a changed name or
// description with its NameChanged or DescriptionChanged event; so a screen
// reader hears the marks once, when they come.
void TForm2::ApplySpokenTexts() {
    const SpokenView* s = nullptr;
    try {
        s = &flow_.Spoken();
    } catch (const std::exception& ex) {
        // Only a step that failed half-way leaves the core so; the pupil was
        // told of it then, once. The words stay as they were.
        qWarning("ruko: %s", ex.what());
        return;
    }
    setSpokenName(PaintBox1, toQt(s->pictureName));
    setSpokenDescription(PaintBox1, spokenLines(s->pictureLines));
    for (int t = 1; t <= 4; ++t) {
        const auto i = static_cast<std::size_t>(t - 1);
        setSpokenName(AnswerBox(t), toQt(s->answerBoxNames[i]));
        setSpokenDescription(AnswerBox(t), toQt(s->answerBoxDescriptions[i]));
    }
    for (int k = 1; k <= 3; ++k) {
        setSpokenName(FractionBox(k), toQt(s->fractionBoxNames[static_cast<std::size_t>(k - 1)]));
        setSpokenDescription(FractionBox(k), toQt(s->fractionTask));
    }
    setSpokenDescription(this, spokenLines(s->announcement));
}

// Runs one step of the flow and shows its outcome, also when it failed half-way.
void TForm2::Act(const std::function<void()>& step) {
    Guarded(step);
    ApplyView();
}

void TForm2::ChooseTraining(int k) { Act([this, k] { flow_.ChooseTraining(k); }); }
void TForm2::BeginTestSelection() { Act([this] { flow_.BeginTestSelection(); }); }
void TForm2::StartChosenTest() { Act([this] { flow_.StartChosenTest(); }); }

// ---- buttons ----------------------------------------------------------------

void TForm2::SpeedButton1Click() { PrintScreen(); }

void TForm2::SpeedButton2Click() {
    if (hooks_.openHeading) hooks_.openHeading();
}

void TForm2::SpeedButton13Click() { CopyScreen(); }

void TForm2::PrintScreen() {
    StrList lines;
    bool ready = false;
    Act([this, &lines, &ready] {
        lines = flow_.ScreenPrintout();
        ready = true;
    });
    if (ready) Guarded([this, &lines] { PrintLines(lines, PrintKind::Printout, dialogs_, this); });
}

void TForm2::CopyScreen() {
    std::vector<Str> lines;
    bool ready = false;
    Act([this, &lines, &ready] {
        lines = flow_.ScreenCopyLines();
        ready = true;
    });
    // Plain text, one line per line of the printout, under the heading.
    if (ready) QGuiApplication::clipboard()->setText(QString::fromStdString(toUtf8(ClipboardText(engine_.HeadingText, lines))));
}
void TForm2::SpeedButton3Click() { Act([this] { flow_.CheckAnswers(); }); }
void TForm2::SpeedButton4Click() { Act([this] { flow_.ShowKey(); }); }
void TForm2::SpeedButton5Click() { Act([this] { flow_.NewScreen(); }); }
void TForm2::SpeedButton6Click() { Act([this] { flow_.NextTrainingType(); }); }
void TForm2::SpeedButton14Click() { Act([this] { flow_.PreviousTrainingType(); }); }
void TForm2::SpeedButton9Click() { Act([this] { flow_.PreviousTestType(); }); }
void TForm2::SpeedButton10Click() { Act([this] { flow_.NextTestType(); }); }
void TForm2::SpeedButton11Click() { Act([this] { flow_.editor().StartFractionIfAllowed(); }); }
void TForm2::SpeedButton12Click() { Act([this] { flow_.editor().StartOverIfAllowed(); }); }

void TForm2::SpeedButton7Click() {
    const std::array<Str, 2> question = ExerciseFlow::EndTestQuestion();
    const bool yes = dialogs_.yesNo(toQt(question[0]), toQt(question[1]));
    if (yes) Act([this] { flow_.EndTest(); });
}

void TForm2::SpeedButton8Click() {
    if (hooks_.showResults) hooks_.showResults();
}

void TForm2::PaintBox1MouseUp(int x, int y) {
    if (!isVisible()) return;
    const PicturePoint d = placement_.ToDesign(x, y);
    Act([this, d] { flow_.PictureMouseUp(d.x, d.y); });
}

void TForm2::Accelerator(QChar letter) {
    if (!isVisible()) return;
    for (SpeedButton* b : buttonOrder_) {
        if (!b->isHidden() && b->isEnabled() && b->accelerator() == letter) {
            b->click();
            return;
        }
    }
}

// ---- answer boxes -----------------------------------------------------------

void TForm2::EditChange(int task) {
    Act([this, task] { flow_.AnswerTextChanged(task, fromQt(AnswerBox(task)->text())); });
}

void TForm2::EditClick(int task) { Act([this, task] { flow_.AnswerBoxClicked(task); }); }

void TForm2::EditKeyPress(int task, QKeyEvent* key, bool* swallow) {
    *swallow = false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        *swallow = true;
        Act([this, task] { flow_.AnswerKey(task, 13); });
        return;
    }
    if (key->matches(QKeySequence::Paste)) {  // pasted text would bypass the filter
        *swallow = true;
        return;
    }
    const QString text = key->text();
    if (text.isEmpty() || key->key() == Qt::Key_Backspace || text.at(0).unicode() < 0x20 ||
        text.at(0).unicode() == 0x7f)
        return;  // editing and moving keys
    *swallow = true;
    const Str byte = fromQt(text.left(1));
    if (byte.size() != 1) return;
    char out = 0;
    Guarded([&] { out = flow_.AnswerKey(task, byte[0]); });
    if (out != 0) AnswerBox(task)->insert(toQt(Str(std::string(1, out))));
}

void TForm2::FractionKeyPress(int box, QKeyEvent* key, bool* swallow) {
    *swallow = false;
    char byte = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) byte = 13;
    else if (key->key() == Qt::Key_Escape) byte = 27;
    else if (key->key() == Qt::Key_Backspace) byte = 8;
    else if (key->matches(QKeySequence::Paste)) {
        *swallow = true;
        return;
    } else {
        const QString text = key->text();
        if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7f) return;
        const Str b = fromQt(text.left(1));
        if (b.size() != 1) {
            *swallow = true;
            return;
        }
        byte = b[0];
    }
    bool pass = false;
    Act([&] { pass = flow_.editor().KeyPress(box, byte); });
    *swallow = !pass;
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window() && event->type() == QEvent::Move && isVisible()) {
        ApplyEditorView();
        return QWidget::eventFilter(watched, event);
    }
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return QWidget::eventFilter(watched, event);
    int task = 0;
    for (int t = 1; t <= 4; ++t)
        if (boxes_[static_cast<std::size_t>(t - 1)] == edit) task = t;

    switch (event->type()) {
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && hooks_.openHelp) {
            hooks_.openHelp();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (edit == Edit1 || edit == Edit2 || edit == Edit3) {
            bool swallow = false;
            FractionKeyPress(edit == Edit1 ? 1 : (edit == Edit2 ? 2 : 3), static_cast<QKeyEvent*>(event), &swallow);
            if (swallow) return true;
        }
        if (task > 0) {
            bool swallow = false;
            EditKeyPress(task, static_cast<QKeyEvent*>(event), &swallow);
            if (swallow) return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (task > 0) EditClick(task);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ruko::ui
