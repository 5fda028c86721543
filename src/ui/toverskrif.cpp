/*
 * Edits the heading that printouts carry, which is kept in the engine's HeadingText. Each showing
 * records the box's current text in heading_. "OK" stores heading_'s answer for the typed text,
 * and any way of cancelling stores heading_'s answer for a cancel. Enter in the box only moves
 * focus to "OK".
 */
#include "ui/toverskrif.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/qt_text.h"

namespace ruko::ui {

TOverskrif::TOverskrif(Engine& engine, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      engine_(engine) {
    setObjectName(QStringLiteral("TOverskrif"));
    setWindowTitle(QStringLiteral("   Overskrift"));
    // The dialog has a fixed size and a fixed-width font, to fit its fixed control geometry.
    setFixedSize(389, 119);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(13);
    setFont(f);

    Label1 = new QLabel(QStringLiteral(" Navn eller overskrift til udskrifter: "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(40, 8, 330, 17);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(46, 32, 297, 24);
    // The length limit and validator keep the box to what a Str holds, for typed and pasted text
    // alike.
    Edit1->setMaxLength(static_cast<int>(Str::kMax));
    Edit1->setValidator(new ByteTextValidator(Edit1));
    Edit1->installEventFilter(this);
    // The label names the box, for a screen reader too.
    Label1->setBuddy(Edit1);
    // The label text without its surrounding spaces and final colon: "Navn eller overskrift til
    // udskrifter".
    Edit1->setAccessibleName(Label1->text().trimmed().chopped(1));

    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(64, 74, 89, 33);
    connect(BitBtn1, &QPushButton::clicked, this, &TOverskrif::BitBtn1Click);

    BitBtn2 = new QPushButton(QStringLiteral("&Fortryd"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(236, 74, 89, 33);
    connect(BitBtn2, &QPushButton::clicked, this, &TOverskrif::reject);

    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

void TOverskrif::showEvent(QShowEvent* e) {
    Edit1->setFocus();
    // Recorded before the base handler and on every showing, this is the text a cancel later puts
    // back.
    heading_.Activate(fromQt(Edit1->text()));
    QDialog::showEvent(e);
}

// Enter in the box only moves on to "OK", so a heading is never taken by a
// stray Enter; a second Enter then presses "OK".
bool TOverskrif::eventFilter(QObject* watched, QEvent* e) {
    if (watched == Edit1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With TabFocusReason, focus arrives as if by Tab, so a second Enter presses the
            // focused "OK".
            BitBtn1->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TOverskrif::BitBtn1Click() {
    // The engine receives heading_'s result for the text, not the raw box contents.
    engine_.HeadingText = heading_.Ok(fromQt(Edit1->text()));
    accept();
}

void TOverskrif::reject() {
    engine_.HeadingText = heading_.Cancel();
    QDialog::reject();
}

}  // namespace ruko::ui
