#pragma once
// The program's help, shown from its own document.
#include <QDialog>

class QTextBrowser;

namespace ruko::ui {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);
    // Shows the document from its beginning (its table of contents).
    void showContents();
    QTextBrowser* Browser;
};

}  // namespace ruko::ui
