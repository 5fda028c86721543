/*
 * Chooses which task types the next test holds. The type boxes come from MakeTypeChoice and write
 * into selection_ on each click. showEvent sets the boxes from selection_ again, so ticks carry
 * over between showings. "OK" accepts only when selection_.Ok is satisfied, and every way out
 * without "OK" undoes the choice through selection_.Cancel.
 */
#include "ui/tvalgtst.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "engine/task_type.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"
#include "ui/type_choice.h"

namespace ruko::ui {


TValgTst::TValgTst(Engine& engine, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), engine_(engine), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TValgTst"));
    setWindowTitle(QStringLiteral("Valg af test"));
    setFixedSize(387, 547);
    setFont(ChoiceFont());

    const TypeChoiceWidgets choice = MakeTypeChoice(this, selection_, 320);
    Label1 = choice.label;
    Button1 = choice.all;
    boxes_ = choice.boxes;
    connect(Button1, &QPushButton::clicked, this, &TValgTst::Button1Click);

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(48, 496, 105, 33);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TValgTst::BitBtn1Click);

    BitBtn2 = new QPushButton(QStringLiteral("Fortryd"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(234, 496, 105, 33);
    connect(BitBtn2, &QPushButton::clicked, this, &TValgTst::BitBtn2Click);
}

void TValgTst::showEvent(QShowEvent* e) {
    // Setting the boxes does not emit clicked, so syncing them leaves selection_ unchanged.
    for (int k = 1; k <= kTypeCount; ++k) CheckBox(k)->setChecked(selection_.ticked(k));
    QDialog::showEvent(e);
}

void TValgTst::Button1Click() {
    selection_.TickAll(engine_);
    for (QCheckBox* box : boxes_) box->setChecked(true);
}

void TValgTst::BitBtn1Click() {
    // An empty choice shows a message and keeps the dialog open.
    if (!selection_.Ok(engine_)) {
        dialogs_.message(QStringLiteral("Ups"), QStringLiteral("Udvælg mindst en opgavetype"));
        return;
    }
    accept();
}

// "Fortryd" goes through reject, so it and Esc reach the same selection_.Cancel.
void TValgTst::BitBtn2Click() { reject(); }

// QDialog's own close handling comes here too, so the close box needs nothing more.
void TValgTst::reject() {
    selection_.Cancel(engine_);
    QDialog::reject();
}

}  // namespace ruko::ui
