#include "ui/type_choice.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "typetable/all_types.h"
#include "ui/qt_text.h"

namespace ruko::ui {

QFont ChoiceFont() {
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPixelSize(16);
    f.setBold(true);
    return f;
}

TypeChoiceWidgets MakeTypeChoice(QWidget* dialog, TestSelection& selection, int boxWidth) {
    TypeChoiceWidgets w;
    w.label = new QLabel(QStringLiteral("Udvælg opgavetype(r):"), dialog);
    w.label->setObjectName(QStringLiteral("Label1"));
    w.label->setGeometry(48, 8, 320, 20);

    w.all = new QPushButton(QStringLiteral("Alle opgavetyper"), dialog);
    w.all->setObjectName(QStringLiteral("Button1"));
    w.all->setGeometry(48, 34, 200, 29);

    for (int k = 1; k <= kTypeCount; ++k) {
        // The same names as the training menu, numbered so that they line up.
        auto* box = new QCheckBox(QStringLiteral("%1. ").arg(k, 2) + toQt(TaskTypeNames(k)), dialog);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        box->setGeometry(48, 72 + 20 * (k - 1), boxWidth, 20);
        // clicked, not toggled: only the pupil's own tick goes into the
        // selection, never the boxes being set from it.
        QObject::connect(box, &QCheckBox::clicked, dialog, [&selection, k](bool on) { selection.setTicked(k, on); });
        w.boxes[static_cast<std::size_t>(k - 1)] = box;
    }
    return w;
}

}  // namespace ruko::ui
