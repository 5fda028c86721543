#include "ui/tvalgtst.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "model/catalogue.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"

namespace ruko::ui {

namespace {
// The same names as the training menu, numbered so that the names line up
// in the fixed-width font.
QString boxCaption(int type) {
    return QStringLiteral("%1. ").arg(type, 2) + toQt(TaskTypeNames(type));
}
}  // namespace

TValgTst::TValgTst(Engine& engine, DialogService& dialogs, QWidget* parent)
    : QDialog(parent), engine_(engine), dialogs_(dialogs) {
    setObjectName(QStringLiteral("TValgTst"));
    setWindowTitle(QStringLiteral("Valg af test"));
    setFixedSize(387, 547);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);

    Label1 = new QLabel(QStringLiteral("Udvælg opgavetype(r):"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(48, 8, 320, 20);

    Button1 = new QPushButton(QStringLiteral("Alle opgavetyper"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(48, 34, 200, 29);
    connect(Button1, &QPushButton::clicked, this, &TValgTst::Button1Click);

    for (int k = 1; k <= kTypeCount; ++k) {
        auto* box = new QCheckBox(boxCaption(k), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        box->setGeometry(48, 72 + 20 * (k - 1), 320, 20);
        // clicked, not toggled: only the pupil's own tick goes into the
        // selection, never the boxes being set from it.
        connect(box, &QCheckBox::clicked, this, [this, k](bool on) { selection_.setTicked(k, on); });
        boxes_[static_cast<std::size_t>(k - 1)] = box;
    }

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
    for (int k = 1; k <= kTypeCount; ++k) CheckBox(k)->setChecked(selection_.ticked(k));
    QDialog::showEvent(e);
}

void TValgTst::Button1Click() {
    selection_.TickAll(engine_);
    for (QCheckBox* box : boxes_) box->setChecked(true);
}

void TValgTst::BitBtn1Click() {
    if (!selection_.Ok(engine_)) {
        dialogs_.message(QStringLiteral("Ups"), QStringLiteral("Udvælg mindst en opgavetype"));
        return;
    }
    accept();
}

void TValgTst::BitBtn2Click() { reject(); }

// QDialog's own close handling comes here too, so the close box needs nothing more.
void TValgTst::reject() {
    selection_.Cancel(engine_);
    QDialog::reject();
}

}  // namespace ruko::ui
