#pragma once
#if !__has_include("ui/toverskrif.h")
#error "ui/toverskrif.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The heading of printouts: a name or title the pupil types once and that
// every later printout carries at its top.
#include <QDialog>

#include "engine/engine.h"
#include "output/printout.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ruko::ui {

class TOverskrif : public QDialog {
    Q_OBJECT
public:
    TOverskrif(Engine& engine, QWidget* parent);

    QLabel* Label1;
    QLineEdit* Edit1;      // the heading
    QPushButton* BitBtn1;  // "OK"
    QPushButton* BitBtn2;  // "&Fortryd"

public slots:
    void BitBtn1Click();
    // "&Fortryd", Esc and the close box all put back the heading the box
    // held when the dialog was opened; the box keeps what was typed.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    Engine& engine_;
    HeadingEdit heading_;
};

}  // namespace ruko::ui
