#pragma once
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
