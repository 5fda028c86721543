#pragma once
#if !__has_include("ui/tform1.h")
#error "ui/tform1.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The main window: menus, the start picture, and the exercise window in its client area.
#include <QMainWindow>
#include <QPointer>

#include <string>

#include "engine/engine.h"
#include "ui/on_demand.h"

class QAction;
class QMenu;
class QTimer;

namespace ruko::ui {

class DialogService;
class HelpWindow;
class TAboutBox;
class TForm2;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TKlasse;
class TOverskrif;
class TPrOpg;
class TValgTst;
struct SheetChoice;

// Image1: the start picture, 273 x 225.
class StartPicture : public QWidget {
    Q_OBJECT
public:
    explicit StartPicture(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

// The main window's client area; it tells the exercise window to follow its size.
class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget* parent);

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    TForm1(Engine& engine, DialogService& dialogs);
    ~TForm1() override;

    // The exercise window, made after this one; the other windows are made
    // when first used (each a child of this one, in the order of first use).
    void attachWindows(TForm2* form2);
    bool IsShuttingDown() const { return ShuttingDown; }

    ClientArea* Client;
    StartPicture* Image1;
    QTimer* Timer1;
    QMenu* Filer;
    QAction* Udskriv1;
    QAction* Klasseoversigt1;
    QAction* Afslut1;
    QMenu* Traening;
    QAction* TrainingItems[kTypeCount];
    QAction* Test;
    QMenu* PrintOpgaver;
    QAction* Printppapir1;
    QAction* Printtilfil1;
    QMenu* Hjaelp;
    QAction* Vejledning1;
    QAction* Taster1;
    QAction* Omprogrammet1;

    TForm2* Form2 = nullptr;
    OnDemand<TAboutBox> AboutBox;
    OnDemand<TForm6> Form6;
    OnDemand<TForm7> Form7;
    OnDemand<TForm8> Form8;
    OnDemand<TOverskrif> Overskrif;
    OnDemand<TForm9> Form9;
    OnDemand<TPrOpg> PrOpg;
    OnDemand<TValgTst> ValgTst;
    OnDemand<TKlasse> Klasse;

    HelpWindow* Help() const { return help_; }

public slots:
    void TrainingItemClick(int k);
    void TestClick();
    void Printppapir1Click();
    void Printtilfil1Click();
    void Udskriv1Click();
    // The teacher's overview of result files chosen in the open dialog.
    void Klasseoversigt1Click();
    void Afslut1Click();
    void Vejledning1Click();
    void Taster1Click();
    void Omprogrammet1Click();
    void Timer1Timer();
    // F10: the menu bar takes the keys, with "Filer" open.
    void OpenMenusByKeys();
    // The bar is done with the keys: they go back to the widget that had them.
    void GiveKeysBack();

protected:
    void showEvent(QShowEvent*) override;    // FormShow
    void resizeEvent(QResizeEvent*) override;  // FormResize
    void closeEvent(QCloseEvent*) override;  // FormClose
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus();
    void centreStartPicture();
    // "OK" in the print-tasks dialog: the sheet on paper, or its two files.
    void MakeTaskSheet(const SheetChoice& choice);
    void WriteTaskFile(const QString& title, const QString& defaultName, const std::string& lfText);
    // "Gem resultat" in the result window: the ended test as a file for the teacher.
    void SaveResult();

    Engine& engine_;
    DialogService& dialogs_;
    HelpWindow* help_ = nullptr;  // made on first use: most runs never open it
    bool shown_ = false;
    // The program is closing: no window comes back up, none is moved.
    bool ShuttingDown = false;
    bool askingToClose_ = false;
    QPointer<QWidget> keysFrom_;  // had the keys before F10
};

}  // namespace ruko::ui
