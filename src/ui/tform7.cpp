/*
 * Builds the test results window: a read-only text pane that ShowResults fills, above a strip of
 * four icon buttons and "OK". The buttons do no work themselves. Each click calls the matching
 * callback (onPrint, onHeading, onCopy or onSave) that the owner assigns after construction. A
 * callback left empty makes its button do nothing. The window can be resized and maximised, and
 * only the text pane grows.
 */
#include "ui/tform7.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_service.h"
#include "ui/qt_text.h"
#include "ui/speed_button.h"

namespace ruko::ui {

namespace {
// The button strip's fixed height: the bevels run from y 4 to 45, so they fit inside 48.
constexpr int kPanelHeight = 48;
}  // namespace

TForm7::TForm7(DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      dialogs_(dialogs) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("   Testresultater."));
    resize(355, 435);
    // The result lines are columns of marks padded with blanks; only a
    // fixed-width font keeps them under their heading.
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setPixelSize(16);
    f.setBold(true);
    setFont(f);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // With no wrapping and both scroll bars always on, a long result line scrolls sideways instead
    // of breaking its columns onto the next row.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setAccessibleName(QStringLiteral("Testresultater"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setFixedHeight(kPanelHeight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 on the pane, with the panel's height fixed, gives all extra height from resizing
    // or maximising to the text.
    layout->addWidget(Memo1, 1);
    layout->addWidget(Panel1);

    Bevel1 = new QFrame(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // The bevel spans x 8 to 125 and frames the three printout buttons at x 12, 50 and 88, which
    // sit 38 apart.
    Bevel1->setGeometry(8, 4, 117, 41);
    SpeedButton1 = new SpeedButton(QStringLiteral("SpeedButton1"), Glyph::Print, {},
                                   QStringLiteral("Udskrift af Testresultater"), Panel1);
    SpeedButton1->move(12, 8);
    SpeedButton2 = new SpeedButton(QStringLiteral("SpeedButton2"), Glyph::Heading, {},
                                   QStringLiteral("Navn eller overskrift til udskrifter"), Panel1);
    SpeedButton2->move(50, 8);
    SpeedButton3 = new SpeedButton(QStringLiteral("SpeedButton3"), Glyph::Copy, {},
                                   QStringLiteral("Kopier til Klippebordet"), Panel1);
    SpeedButton3->move(88, 8);
    // The main window's menus are out of reach while this window is up.
    SpeedButton1->setKey(PrintKey(), this);
    SpeedButton2->setKey(HeadingKey(), this);
    SpeedButton3->setKey(CopyKey(), this);
    connect(SpeedButton1, &SpeedButton::clicked, this, &TForm7::SpeedButton1Click);
    connect(SpeedButton2, &SpeedButton::clicked, this, &TForm7::SpeedButton2Click);
    connect(SpeedButton3, &SpeedButton::clicked, this, &TForm7::SpeedButton3Click);
    // Handing the result in is not one of the printout's buttons: it stands
    // apart, in a bevel of its own, between them and "OK".
    Bevel2 = new QFrame(Panel1);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel2->setGeometry(133, 4, 41, 41);
    SpeedButton4 = new SpeedButton(QStringLiteral("SpeedButton4"), Glyph::Save, {},
                                   QStringLiteral("Gem resultatet som fil til læreren"), Panel1);
    SpeedButton4->move(137, 8);
    // Alt+G, for "Gem", is bound on this window so the key works while the dialog is modal.
    SpeedButton4->setKey(QKeySequence(Qt::ALT | Qt::Key_G), this);
    connect(SpeedButton4, &SpeedButton::clicked, this, &TForm7::SpeedButton4Click);

    OKButton = new QPushButton(QStringLiteral("&OK"), Panel1);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(248, 10, 77, 27);
    OKButton->setDefault(true);
    // "OK" is the default button, so Enter closes the window as accepted.
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

// Each call replaces the whole text; an empty vector leaves the pane blank, and the lines are
// joined with '\n' in the given order.
void TForm7::ShowResults(const std::vector<Str>& lines) {
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const Str& line : lines) shown << toQt(line);
    Memo1->setPlainText(shown.join(QLatin1Char('\n')));
}

void TForm7::SpeedButton1Click() {
    // A handler that the owner never set is skipped, so the click is ignored.
    if (onPrint) onPrint();
}

void TForm7::SpeedButton2Click() {
    if (onHeading) onHeading();
}

void TForm7::SpeedButton3Click() {
    if (onCopy) onCopy();
}

void TForm7::SpeedButton4Click() {
    if (onSave) onSave();
}

}  // namespace ruko::ui
