#include "ui/stand_in_windows.h"

namespace ruko::ui {

StandInWindow::StandInWindow(const QString& objectName, const QString& caption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
}

}  // namespace ruko::ui
