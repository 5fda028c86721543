#include "ui/dialog_service.h"

#include <QDialog>

#include <QMessageBox>

#include "ui/tform6.h"

namespace ruko::ui {

void QtDialogService::message(const QString& caption, const QString& text) {
    QMessageBox::information(parent_, caption, text);
}

bool QtDialogService::yesNo(const QString& line1, const QString& line2) {
    if (!yesNo_) return false;
    return yesNo_->ask(line1, line2);
}

int QtDialogService::exec(QDialog& dialog) { return dialog.exec(); }

}  // namespace ruko::ui
