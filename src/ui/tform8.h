#pragma once
#if !__has_include("ui/tform8.h")
#error "ui/tform8.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The reminder note of the fraction editor: the answer as it was stored, shown
// beside the task while the pupil types a part of it again.
#include <QWidget>

#include "fractions/fraction_editor.h"

class QLabel;

namespace ruko::ui {

class TForm8 : public QWidget {
    Q_OBJECT
public:
    explicit TForm8(QWidget* parent);

    // Shows or hides the note and its labels as the editor says, with its
    // top-left corner at `at` (screen coordinates) and at the picture's factor.
    void Apply(const ReminderView& view, QPoint at, double factor);

    QLabel* Label1;  // whole number
    QLabel* Label2;  // numerator
    QLabel* Label3;  // denominator
    QLabel* Label4;  // the bar

private:
    void scaleTo(double factor);
    double factor_ = 0;
};

}  // namespace ruko::ui
