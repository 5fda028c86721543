#pragma once
#if !__has_include("ui/taboutbox.h")
#error "ui/taboutbox.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// "Om programmet". Its version label also names the version in the main window's caption.
#include <QDialog>

class QLabel;
class QPushButton;

namespace ruko::ui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent);
    // What the version label says when the box is made.
    static QString FirstVersionText();

    QLabel* ProductName;
    QLabel* Version;
    QLabel* Publisher;
    QPushButton* OKButton;

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace ruko::ui
