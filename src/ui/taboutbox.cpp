/*
 * Builds the fixed-size About dialog by hand: a raised panel holds the program icon and the name,
 * version and publisher labels at fixed pixel positions, with a default OK button that accepts the
 * dialog. Each show centres the box on its screen's available area and gives OK the focus.
 */
#include "ui/taboutbox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "session/session.h"
#include "ui/glyphs.h"
#include "ui/qt_text.h"

namespace ruko::ui {

namespace {
// Pixel size rather than point size, so the labels keep their laid-out size whatever the screen's
// dpi.
QFont sansBold(int pixels) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}
}  // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Om programmet"));
    setFixedSize(389, 213);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(2);
    panel->setGeometry(8, 8, 369, 161);

    auto* icon = new QLabel(panel);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    // Each position is the dialog coordinate minus 8, the panel's own offset, because these labels
    // are the panel's children.
    icon->setGeometry(96 - 8, 16 - 8, 33, 33);
    icon->setPixmap(BuiltInIconPixmap(33));

    ProductName = new QLabel(QStringLiteral("Ruko"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setFont(sansBold(32));
    ProductName->move(144 - 8, 16 - 8);
    ProductName->adjustSize();

    Version = new QLabel(FirstVersionText(), panel);
    Version->setObjectName(QStringLiteral("Version"));
    Version->setFont(sansBold(11));
    Version->move(144 - 8, 76 - 8);
    Version->adjustSize();

    Publisher = new QLabel(QStringLiteral("Udgivet af Ruko-holdet"), panel);
    Publisher->setObjectName(QStringLiteral("Publisher"));
    Publisher->setFont(sansBold(16));
    Publisher->setAlignment(Qt::AlignCenter);
    Publisher->setGeometry(4, 112, 355, 20);

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(159, 178, 77, 27);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Asks the session each time rather than reading a label, so it gives what a newly made box would
// show.
QString TAboutBox::FirstVersionText() { return toQt(ProgramVersionText()); }

void TAboutBox::showEvent(QShowEvent* e) {
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    OKButton->setFocus();
    QDialog::showEvent(e);
}

}  // namespace ruko::ui
