#pragma once
#if !__has_include("ui/dialog_service.h")
#error "ui/dialog_service.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// Every modal question of the program goes through here, so that tests can
// answer it without a blocking dialog.
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace ruko::ui {

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void message(const QString& caption, const QString& text) = 0;
    // Two text lines, "Ja" or "Nej"; true for "Ja".
    virtual bool yesNo(const QString& line1, const QString& line2) = 0;
    // Shows one of the program's own modal windows and returns its result
    // (QDialog::Accepted or Rejected).
    virtual int exec(QDialog& dialog) = 0;
    // The system's save dialog, asking before an existing file is replaced;
    // an empty name when the pupil cancels.
    virtual QString saveFileName(const QString& title, const QString& defaultName) = 0;
    // The system's open dialog for existing files, any number at once
    // ("Resultatfiler (RES_*.txt *.txt);;Alle filer (*)"); none when cancelled.
    virtual QStringList openFileNames(const QString& title, const QString& filter) = 0;
};

class TForm6;

// The real dialogs: a message box, and the program's own yes/no window.
class QtDialogService : public DialogService {
public:
    explicit QtDialogService(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // The yes/no window, asked for when a question comes (it is made on first use).
    void setYesNoWindow(std::function<TForm6*()> w) { yesNo_ = std::move(w); }
    void message(const QString& caption, const QString& text) override;
    bool yesNo(const QString& line1, const QString& line2) override;
    int exec(QDialog& dialog) override;
    QString saveFileName(const QString& title, const QString& defaultName) override;
    QStringList openFileNames(const QString& title, const QString& filter) override;

private:
    QWidget* parent_;
    std::function<TForm6*()> yesNo_;
};

}  // namespace ruko::ui
