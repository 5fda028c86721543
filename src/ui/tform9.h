#pragma once
#if !__has_include("ui/tform9.h")
#error "ui/tform9.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The keys of the fraction editor and what they do.
#include <QDialog>

class QPushButton;

namespace ruko::ui {

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget* parent);

    QPushButton* OKButton;

public slots:
    void OKButtonClick();
};

}  // namespace ruko::ui
