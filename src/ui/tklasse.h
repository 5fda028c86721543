#pragma once
#if !__has_include("ui/tklasse.h")
#error "ui/tklasse.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The teacher's class overview: the result files handed in, one row per
// pupil's test, what each task got right across the class, and the files
// left out with the reason. The table is the core's; this window shows it in
// cells a screen reader reads one by one, and prints, copies and saves it.
#include <QDialog>
#include <QStringList>
#include <vector>

#include "results/class_table.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace ruko::ui {

class DialogService;

// The files as the class table takes them: each read up to one byte past the
// largest result file, so a big one is refused as too big without reading it
// all; one that cannot be opened or read is marked so, under its name.
std::vector<ResultInput> ReadResultFiles(const QStringList& paths);

// What the open dialog offers: result files first, as the program names them.
QString ResultFileFilter();

class TKlasse : public QDialog {
    Q_OBJECT
public:
    TKlasse(DialogService& dialogs, QWidget* parent);

    // The table shown, replacing the one before.
    void ShowTable(ClassTable table);
    const ClassTable& Table() const { return table_; }

    QLabel* Label1;
    QTableWidget* Grid1;  // a row per test: name, time, a column per type, totals
    QLabel* Label2;
    QTableWidget* Grid2;  // a row per type: how many got each task right, of how many
    QLabel* Label3;
    QTableWidget* Grid3;  // the files left out and why
    QPushButton* PrintButton;
    QPushButton* CopyButton;
    QPushButton* CsvButton;
    QPushButton* CloseButton;

public slots:
    void PrintButtonClick();
    void CopyButtonClick();
    void CsvButtonClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    DialogService& dialogs_;
    ClassTable table_;
};

}  // namespace ruko::ui
