/*
 * Shows the help document from the program's resources in a non-modal dialog filled by a text
 * browser with no margins. showContents reloads the document and jumps to its "indhold" anchor,
 * then fits the window to its screen, shows it and brings it forward.
 */
#include "ui/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/fit_screen.h"

namespace ruko::ui {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Ruko – Vejledning"));
    setModal(false);
    resize(640, 560);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    // Links are left to the browser itself rather than opened in an outside program.
    Browser->setOpenExternalLinks(false);
    layout->addWidget(Browser);
    Browser->setSource(QUrl(QStringLiteral("qrc:/help/ruko-hjaelp.html")));
}

void HelpWindow::showContents() {
    Browser->setSource(QUrl(QStringLiteral("qrc:/help/ruko-hjaelp.html")));
    Browser->scrollToAnchor(QStringLiteral("indhold"));
    FitToScreen(*this, AvailableRoom(*this));
    show();
    raise();
    activateWindow();
}

}  // namespace ruko::ui
