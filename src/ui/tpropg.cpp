/*
 * Asks for a task sheet: which types, the sheet's name, and whether an answer key is printed. The
 * type boxes come from MakeTypeChoice and write into selection_. Prepare must run before each
 * showing, since it sets toPaper_, which decides which name keys are allowed. "OK" refuses an
 * empty selection, hands a SheetChoice to onOk, and accepts the dialog; a cancel undoes the
 * selection through selection_.Cancel.
 */
#include "ui/tpropg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "engine/task_type.h"
#include "output/printout.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"
#include "ui/type_choice.h"

namespace ruko::ui {


TPrOpg::TPrOpg(Engine& engine, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), engine_(engine), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TPrOpg"));
    setWindowTitle(QStringLiteral("Print opgaver"));
    setFixedSize(420, 622);
    setFont(ChoiceFont());

    // The type boxes are 340 pixels wide here, wider than in the test selection dialog.
    const TypeChoiceWidgets choice = MakeTypeChoice(this, selection_, 340);
    Label1 = choice.label;
    Button1 = choice.all;
    boxes_ = choice.boxes;
    connect(Button1, &QPushButton::clicked, this, &TPrOpg::Button1Click);

    Label2 = new QLabel(QStringLiteral("Opgavesættets navn:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(48, 482, 320, 20);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(48, 506, 297, 26);
    Edit1->setMaxLength(static_cast<int>(Str::kMax));
    // Pasted or composed text obeys the same rule as the keys.
    Edit1->setValidator(new ByteTextValidator(Edit1, [this](char b) { return NameKeyAllowed(b, toPaper_); }));
    Edit1->installEventFilter(this);

    CheckBoxF = new QCheckBox(QStringLiteral("Facitliste til opgaverne udskrives"), this);
    CheckBoxF->setObjectName(QStringLiteral("CheckBoxF"));
    CheckBoxF->setGeometry(24, 542, 380, 20);
    CheckBoxF->setChecked(true);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(48, 576, 105, 33);
    // Enter presses "OK" unless the box itself takes the key.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TPrOpg::BitBtn1Click);

    BitBtn2 = new QPushButton(QStringLiteral("Fortryd"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(250, 576, 105, 33);
    connect(BitBtn2, &QPushButton::clicked, this, &TPrOpg::reject);
}

void TPrOpg::Prepare(bool toPaper) {
    toPaper_ = toPaper;
    // A name typed for paper keeps only what a file name takes, as if typed here.
    if (!toPaper) Edit1->setText(toQt(FileNamePart(fromQt(Edit1->text()))));
    setWindowTitle(toPaper ? QStringLiteral("Skriv opgaver på papir") : QStringLiteral("Skriv opgaver til fil"));
    // The answer key is ticked again on every Prepare, whatever was chosen last time.
    CheckBoxF->setChecked(true);
}

void TPrOpg::showEvent(QShowEvent* e) {
    // The boxes are set from selection_ on each showing. Because setChecked does not emit clicked,
    // this does not write back into the selection.
    for (int k = 1; k <= kTypeCount; ++k) CheckBox(k)->setChecked(selection_.ticked(k));
    QDialog::showEvent(e);
}

// A typed character, and Backspace, counts as a key of the name; Enter, Esc,
// Tab, the arrows and Ctrl or Alt combinations do their usual work.
bool TPrOpg::NameKeyTaken(const QKeyEvent& k) const {
    // Backspace is judged as the byte '\b', so the rule can refuse deletion too.
    if (k.key() == Qt::Key_Backspace) return NameKeyAllowed('\b', toPaper_);
    // Shortcut combinations are always let through to their usual handling.
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return true;
    const QString text = k.text();
    // Keys with no text or a control character, such as Enter, Esc, Tab and the arrows, are not
    // name keys and pass.
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) return true;
    for (const QChar ch : text) {
        // Every character of the key's text must map to a byte and be allowed; one refused
        // character refuses the whole key.
        const auto byte = ByteTextValidator::ByteOf(ch);
        if (!byte || !NameKeyAllowed(*byte, toPaper_)) return false;
    }
    return true;
}

bool TPrOpg::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Edit1 && e->type() == QEvent::KeyPress && !NameKeyTaken(*static_cast<QKeyEvent*>(e)))
        return true;  // refused keys are swallowed without a sound
    return QDialog::eventFilter(watched, e);
}

void TPrOpg::Button1Click() {
    // TickAll runs first, so the selection holds every type before the boxes show it.
    selection_.TickAll(engine_);
    for (QCheckBox* box : boxes_) box->setChecked(true);
}

void TPrOpg::BitBtn1Click() {
    // With nothing selected, a message is shown and the dialog stays open.
    if (!selection_.Ok(engine_)) {
        dialogs_.message(QStringLiteral("Ups"), QStringLiteral("Udvælg mindst en opgavetype"));
        return;
    }
    // onOk may be unset; the dialog then simply closes.
    if (onOk) onOk(SheetChoice{toPaper_, fromQt(Edit1->text()), CheckBoxF->isChecked()});
    accept();
}

void TPrOpg::reject() {
    selection_.Cancel(engine_);
    QDialog::reject();
}

}  // namespace ruko::ui
