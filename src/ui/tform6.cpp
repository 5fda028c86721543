#include "ui/tform6.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ruko::ui {

TForm6::TForm6(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setFixedSize(425, 114);
    // No title, and not the program's name either: the window system puts the
    // application's name on a window whose title is empty, and a blank is no
    // longer empty.
    setWindowTitle(QStringLiteral(" "));
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(16, 8, 393, 57);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(24, 16, 380, 20);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(24, 40, 380, 20);
    OKButton = new QPushButton(QStringLiteral("&Ja"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(47, 79, 77, 27);
    OKButton->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Nej"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(288, 79, 77, 27);
    connect(OKButton, &QPushButton::clicked, this, &TForm6::OKButtonClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TForm6::CancelBtnClick);
}

bool TForm6::ask(const QString& line1, const QString& line2) {
    YesNoAnswer = true;
    Label1->setText(line1);
    Label2->setText(line2);
    // The title is a blank; a screen reader names the window by its question.
    setAccessibleName(line1.trimmed() + QLatin1Char(' ') + line2.trimmed());
    OKButton->setFocus();
    exec();
    return YesNoAnswer;
}

void TForm6::OKButtonClick() {
    YesNoAnswer = true;
    accept();
}

void TForm6::CancelBtnClick() {
    YesNoAnswer = false;
    QDialog::reject();
}

void TForm6::reject() { CancelBtnClick(); }

}  // namespace ruko::ui
