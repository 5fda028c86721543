#include "ui/tform8.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "ui/qt_text.h"

namespace ruko::ui {

namespace {
// The note's layout at the picture's design size.
constexpr QSize kNote(203, 128);
struct LabelLayout {
    QRect rect;
    int pixels;
    bool bold;
};
constexpr LabelLayout kLabels[] = {
    // The whole number ends beside the bar; two digits fit.
    {{0, 16, 110, 72}, 64, false},   // whole number
    {{120, 8, 40, 41}, 35, true},    // numerator
    {{120, 56, 40, 41}, 35, true},   // denominator
    {{120, 21, 48, 55}, 48, false},  // the bar
};

QLabel* makeLabel(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->hide();
    return l;
}

int scaled(int v, double factor) { return static_cast<int>(std::lround(v * factor)); }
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
    Label1 = makeLabel("Label1", this);
    Label2 = makeLabel("Label2", this);
    Label3 = makeLabel("Label3", this);
    Label4 = makeLabel("Label4", this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setText(QStringLiteral("—"));
    scaleTo(1.0);
    move(481, 104);
    hide();
}

// The note grows and shrinks with the picture it belongs to, its text drawn at the size.
void TForm8::scaleTo(double factor) {
    if (factor == factor_) return;
    factor_ = factor;
    setFixedSize(scaled(kNote.width(), factor), scaled(kNote.height(), factor));
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (int i = 0; i < 4; ++i) {
        const LabelLayout& l = kLabels[i];
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, scaled(l.pixels, factor)));
        f.setBold(l.bold);
        labels[i]->setFont(f);
        labels[i]->setGeometry(scaled(l.rect.x(), factor), scaled(l.rect.y(), factor),
                               scaled(l.rect.width(), factor), scaled(l.rect.height(), factor));
    }
}

void TForm8::Apply(const ReminderView& view, QPoint at, double factor) {
    if (!view.shown) {
        if (isVisible()) hide();
        return;
    }
    scaleTo(factor);
    if (pos() != at) move(at);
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
