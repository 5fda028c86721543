#include "ui/tform8.h"

#include <QLabel>

#include "ui/qt_text.h"

namespace ruko::ui {

namespace {
QLabel* makeLabel(const char* name, QRect r, int pixels, bool bold, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    l->setFont(f);
    l->setGeometry(r);
    l->hide();
    return l;
}
}  // namespace

TForm8::TForm8(QWidget* parent)
    // A tool window stays above the program's other windows without taking
    // the keys away from the box the pupil is typing in.
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("TForm8"));
    setWindowTitle(QStringLiteral("   Huskeseddel"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 0));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setGeometry(481, 104, 203, 128);
    setFixedSize(203, 128);
    Label1 = makeLabel("Label1", {32, 16, 72, 72}, 64, false, this);
    Label2 = makeLabel("Label2", {120, 8, 40, 41}, 35, true, this);
    Label3 = makeLabel("Label3", {120, 56, 40, 41}, 35, true, this);
    Label4 = makeLabel("Label4", {120, 21, 48, 55}, 48, false, this);
    Label4->setText(QStringLiteral("—"));
    hide();
}

void TForm8::Apply(const ReminderView& view) {
    if (!view.shown) {
        if (isVisible()) hide();
        return;
    }
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (int i = 0; i < 4; ++i) {
        if (i < 3) labels[i]->setText(toQt(view.labelText[static_cast<std::size_t>(i)]));
        labels[i]->setVisible(view.labelShown[static_cast<std::size_t>(i)]);
    }
    if (!isVisible()) {
        show();
        raise();
    }
}

}  // namespace ruko::ui
