#pragma once
#if !__has_include("ui/tform7.h")
#error "ui/tform7.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The test results: one line per tested type with its marks, then the totals.
#include <QDialog>
#include <functional>
#include <vector>

#include "model/text.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace ruko::ui {

class DialogService;
class SpeedButton;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    TForm7(DialogService& dialogs, QWidget* parent);

    // The lines as the result list built them, replacing the last test's.
    void ShowResults(const std::vector<Str>& lines);

    // What the buttons do; the main window, which prints, copies and saves, sets them.
    std::function<void()> onPrint;
    std::function<void()> onHeading;
    std::function<void()> onCopy;
    std::function<void()> onSave;

    QPlainTextEdit* Memo1;
    QFrame* Panel1;
    QFrame* Bevel1;
    SpeedButton* SpeedButton1;
    SpeedButton* SpeedButton2;
    SpeedButton* SpeedButton3;
    QFrame* Bevel2;
    SpeedButton* SpeedButton4;  // "Gem resultat": the ended test as a file for the teacher
    QPushButton* OKButton;

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();

private:
    DialogService& dialogs_;
};

}  // namespace ruko::ui
