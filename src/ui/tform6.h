#pragma once
#if !__has_include("ui/tform6.h")
#error "ui/tform6.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The yes/no question window ("Ja" on Enter, "Nej" on Esc).
#include <QDialog>

class QLabel;
class QPushButton;

namespace ruko::ui {

class TForm6 : public QDialog {
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent);

    // The caller's protocol: YesNoAnswer := true, the two lines, modal, read the answer.
    bool ask(const QString& line1, const QString& line2);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* OKButton;
    QPushButton* CancelBtn;

public slots:
    void OKButtonClick();
    void CancelBtnClick();

protected:
    void reject() override;  // Esc and the window's close both answer "Nej"

private:
    bool YesNoAnswer = true;
};

}  // namespace ruko::ui
