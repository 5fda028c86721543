#pragma once
#if !__has_include("ui/type_choice.h")
#error "ui/type_choice.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// What the test selection and the print-tasks dialog share: their font, the
// heading "Udvælg opgavetype(r):", "Alle opgavetyper" and the twenty type
// boxes, each tick going into a TestSelection.
#include <QFont>
#include <array>

#include "flow/test_mode.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ruko::ui {

// Courier New, bold, 16 pixels: the type names line up by their numbers.
QFont ChoiceFont();

struct TypeChoiceWidgets {
    QLabel* label = nullptr;
    QPushButton* all = nullptr;
    std::array<QCheckBox*, kTypeCount> boxes{};
};
// The boxes at x 48, y 72 + 20 (k - 1), `boxWidth` wide, captioned " 1. Hele tal" … "20. Reducer".
TypeChoiceWidgets MakeTypeChoice(QWidget* dialog, TestSelection& selection, int boxWidth);


}  // namespace ruko::ui
