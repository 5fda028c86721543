#pragma once
#if !__has_include("ui/tpropg.h")
#error "ui/tpropg.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// Printing task sheets: which types, the sheet's name, and whether an answer
// key goes with it.
#include <QDialog>
#include <array>
#include <functional>

#include "engine/engine.h"
#include "flow/test_mode.h"

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ruko::ui {

class DialogService;

// What the pupil chose; the types themselves are in the engine's
// TypeSequence and TypeCount.
struct SheetChoice {
    bool toPaper = true;
    Str name;
    bool answerKey = true;
};

class TPrOpg : public QDialog {
    Q_OBJECT
public:
    TPrOpg(Engine& engine, DialogService& dialogs, QWidget* parent);

    // Before each showing: on paper or to a file, which sets the caption and
    // what the name may hold; the answer key is offered again every time.
    void Prepare(bool toPaper);
    bool ToPaper() const { return toPaper_; }

    // Created once, so the ticks and the name are still there next time.
    TestSelection& Selection() { return selection_; }
    QCheckBox* CheckBox(int type) const { return boxes_[static_cast<std::size_t>(type - 1)]; }

    // Called by "OK" with the pupil's choice, before the window closes.
    std::function<void(const SheetChoice&)> onOk;

    QLabel* Label1;
    QPushButton* Button1;
    QLabel* Label2;
    QLineEdit* Edit1;  // the sheet's name
    QCheckBox* CheckBoxF;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

public slots:
    void Button1Click();
    void BitBtn1Click();
    // "Fortryd", Esc and the close box: no sheet.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool NameKeyTaken(const QKeyEvent& k) const;

    Engine& engine_;
    DialogService& dialogs_;
    TestSelection selection_;
    bool toPaper_ = true;
    std::array<QCheckBox*, kTypeCount> boxes_{};
};

}  // namespace ruko::ui
