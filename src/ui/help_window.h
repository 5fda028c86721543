#pragma once
#if !__has_include("ui/help_window.h")
#error "ui/help_window.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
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
