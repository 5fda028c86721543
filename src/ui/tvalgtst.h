#pragma once
#if !__has_include("ui/tvalgtst.h")
#error "ui/tvalgtst.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The test selection: which task types the next test holds.
#include <QDialog>
#include <array>

#include "engine/engine.h"
#include "flow/test_mode.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace ruko::ui {

class DialogService;

class TValgTst : public QDialog {
    Q_OBJECT
public:
    TValgTst(Engine& engine, DialogService& dialogs, QWidget* parent);

    // Created once, so the pupil's ticks are still there at the next test.
    TestSelection& Selection() { return selection_; }
    QCheckBox* CheckBox(int type) const { return boxes_[static_cast<std::size_t>(type - 1)]; }

    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

public slots:
    void Button1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    // Esc and the window's close box give no test, as "Fortryd" does.
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    Engine& engine_;
    DialogService& dialogs_;
    TestSelection selection_;
    std::array<QCheckBox*, kTypeCount> boxes_{};
};

}  // namespace ruko::ui
