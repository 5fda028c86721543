/*
 * Builds a fixed-size help window that lists what certain keys do when typing fractions. Labels
 * are placed at fixed pixel positions over a sunken box, with a horizontal rule under the column
 * headings. Nothing is read back from the window; "OK" closes it as accepted.
 */
#include "ui/tform9.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace ruko::ui {

TForm9::TForm9(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("TForm9"));
    setWindowTitle(QStringLiteral("Taster i brøkregning"));
    setFixedSize(427, 273);
    QFont f(QStringLiteral("Courier New"));
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);

    auto* table = new QFrame(this);
    table->setObjectName(QStringLiteral("Bevel1"));
    table->setFrameStyle(QFrame::Box | QFrame::Sunken);
    table->setGeometry(24, 32, 385, 201);
    auto* underHeading = new QFrame(this);
    underHeading->setObjectName(QStringLiteral("Bevel2"));
    underHeading->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    // This puts the rule at y 63: below the "Tast:" and "Virkning:" headings at y 44, and above
    // the first key row at y 72.
    underHeading->setGeometry(32, 48 + 17 - 2, 361, 2);

    // The texts are UTF-8 literals read with fromUtf8, so "ø" survives. Blanks line up the effect
    // column in the monospaced font. The row at x 166 continues the "Rettetast" entry's effect on
    // a second line.
    struct Text { const char* utf8; int x, y; };
    const Text texts[] = {
        {"Virkningen af visse taster:", 24, 8},
        {"Tast:", 40, 44},
        {"Virkning:", 168, 44},
        {"b          start skrivning af brøk", 56, 72},
        {"=          skift linie", 56, 96},
        {"Esc        fortryd brøksymbol", 56, 120},
        {"Rettetast    fjern regnetegn og =", 36, 148},
        {"fjern tal", 166, 168},
        {"Enter-tast   afslut tal", 36, 200},
    };
    // The pre-increment names the labels Label1 to Label9 in array order. adjustSize sizes each
    // label to its text, since only its position is given.
    int i = 0;
    for (const Text& t : texts) {
        auto* l = new QLabel(QString::fromUtf8(t.utf8), this);
        l->setObjectName(QStringLiteral("Label%1").arg(++i));
        l->move(t.x, t.y);
        l->adjustSize();
    }

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(55, 242, 77, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TForm9::OKButtonClick);
}

void TForm9::OKButtonClick() { accept(); }

}  // namespace ruko::ui
