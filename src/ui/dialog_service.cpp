#include "ui/dialog_service.h"

#include <QDialog>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/fit_screen.h"
#include "ui/tform6.h"

namespace ruko::ui {

void QtDialogService::message(const QString& caption, const QString& text) {
    QWidget* back = QApplication::activeWindow();
    QMessageBox::information(back ? back : parent_, caption, text);
    if (back) back->activateWindow();
}

bool QtDialogService::yesNo(const QString& line1, const QString& line2) {
    TForm6* window = yesNo_ ? yesNo_() : nullptr;
    if (!window) return false;
    const bool yes = window->ask(line1, line2);
    if (parent_) parent_->activateWindow();
    return yes;
}

int QtDialogService::exec(QDialog& dialog) {
    FitToScreen(dialog, AvailableRoom(dialog));
    const int result = dialog.exec();
    // Give the keys back to the main window: its Alt shortcuts work only while
    // it is the active window, and without a window manager nobody else does it.
    if (parent_) parent_->activateWindow();
    return result;
}

QString QtDialogService::saveFileName(const QString& title, const QString& defaultName) {
    const QString name = QFileDialog::getSaveFileName(parent_, title, defaultName);
    if (parent_) parent_->activateWindow();
    return name;
}

QStringList QtDialogService::openFileNames(const QString& title, const QString& filter) {
    const QStringList names = QFileDialog::getOpenFileNames(parent_, title, QString(), filter);
    if (parent_) parent_->activateWindow();
    return names;
}

}  // namespace ruko::ui
