#pragma once
// Windows whose content arrives with later work. They exist from start-up,
// as the program's window order expects, and carry only their captions.
#include <QDialog>

namespace ruko::ui {

class StandInWindow : public QDialog {
    Q_OBJECT
public:
    StandInWindow(const QString& objectName, const QString& caption, QWidget* parent);
};

class TOverskrif : public StandInWindow { // heading for printouts
    Q_OBJECT
public:
    explicit TOverskrif(QWidget* p) : StandInWindow(QStringLiteral("TOverskrif"), QStringLiteral("   Overskrift"), p) {}
};
class TPrOpg : public StandInWindow {     // print tasks
    Q_OBJECT
public:
    explicit TPrOpg(QWidget* p) : StandInWindow(QStringLiteral("TPrOpg"), QStringLiteral("Print opgaver"), p) {}
};

}  // namespace ruko::ui
