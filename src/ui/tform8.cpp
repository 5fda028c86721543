#include "ui/tform8.h"

#include <QLabel>
#include <algorithm>
#include <cmath>

#include "flow/reminder_layout.h"
#include "ui/qt_text.h"

namespace ruko::ui {

namespace {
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
    Label4->setText(QStringLiteral("—"));
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (std::size_t i = 0; i < kReminderLabels.size(); ++i)
        if (kReminderLabels[i].alignRight) labels[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scaleTo(1.0);
    hide();  // the exercise window places it over the picture when it shows it
}

// The note grows and shrinks with the picture it belongs to, its text drawn at the size.
void TForm8::scaleTo(double factor) {
    if (factor == factor_) return;
    factor_ = factor;
    setFixedSize(scaled(kReminderWidth, factor), scaled(kReminderHeight, factor));
    QLabel* labels[] = {Label1, Label2, Label3, Label4};
    for (std::size_t i = 0; i < kReminderLabels.size(); ++i) {
        const ReminderLabelLayout& l = kReminderLabels[i];
        QFont f(QStringLiteral("Arial"));
        f.setPixelSize(std::max(1, scaled(l.pixels, factor)));
        f.setBold(l.bold);
        labels[i]->setFont(f);
        labels[i]->setGeometry(scaled(l.rect.left, factor), scaled(l.rect.top, factor),
                               scaled(l.rect.width, factor), scaled(l.rect.height, factor));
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
