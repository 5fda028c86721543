#pragma once
#if !__has_include("ui/tform2.h")
#error "ui/tform2.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The exercise window: toolbar, the task picture and the answer boxes laid
// over it. It shows what the exercise flow and the fraction editor say,
// forwards the pupil's actions to them, and owns the picture.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "engine/engine.h"
#include "flow/exercise_flow.h"
#include "flow/picture_zoom.h"
#include "ui/qt_canvas.h"

class QFrame;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace ruko::ui {

class DialogService;
class SpeedButton;

inline constexpr int kExerciseToolbarHeight = 57;

// PaintBox1: shows the picture it is given, on the button face.
class PaintBox : public QWidget {
    Q_OBJECT
public:
    explicit PaintBox(QWidget* parent);
    // The image shown, with its top-left corner at `at`.
    void setPicture(const QImage* picture, QPoint at);

signals:
    void resized();
    void mouseUp(int x, int y);  // PaintBox1MouseUp, any button

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    const QImage* picture_ = nullptr;
    QPoint at_;
};

// What the exercise window changes in the main window.
struct MainWindowHooks {
    std::function<void(bool)> setPrintEnabled;       // "Udskriv"
    std::function<void(bool)> setPrintTasksEnabled;  // "Print opgaver"
    std::function<void(bool)> setTestEnabled;        // "Test"
    std::function<void()> hideStartPicture;
    std::function<void()> openHelp;
    // TForm8, at its place over the picture (screen coordinates) and the picture's factor.
    std::function<void(const ReminderView&, QPoint, double)> showReminder;
    std::function<void()> showResults;                      // TForm7
    std::function<void()> openHeading;                      // TOverskrif
};

class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(Engine& engine, DialogService& dialogs, QWidget* parent);
    ~TForm2() override;

    void setHooks(MainWindowHooks hooks) { hooks_ = std::move(hooks); }

    // ---- components ---------------------------------------------------------
    QFrame* Panel1;
    // The picture's room: it scrolls when the picture is larger than the window.
    QScrollArea* Panel3;
    PaintBox* PaintBox1;
    QLabel* Label1;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    QFrame* Bevel4;
    SpeedButton* SpeedButton1;
    SpeedButton* SpeedButton2;
    SpeedButton* SpeedButton3;
    SpeedButton* SpeedButton4;
    SpeedButton* SpeedButton5;
    SpeedButton* SpeedButton6;
    SpeedButton* SpeedButton7;
    SpeedButton* SpeedButton8;
    SpeedButton* SpeedButton9;
    SpeedButton* SpeedButton10;
    SpeedButton* SpeedButton11;
    SpeedButton* SpeedButton12;
    SpeedButton* SpeedButton13;
    SpeedButton* SpeedButton14;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;

    // The picture at its design size, as the screens draw it.
    QImage ScreenBitmap;

    // ---- the flow, as the main window starts it ------------------------------
    void ChooseTraining(int k);    // a "Træning" item
    void BeginTestSelection();     // "Test", before the selection
    void StartChosenTest();        // after the selection
    void PrintScreen();            // "Udskriv": the screen, or every screen of an ended test
    void CopyScreen();             // the screen on display to the clipboard
    void HideAnswerBoxes();
    void ResizeExerciseWindow();
    ExerciseFlow& Flow() { return flow_; }

    // Ctrl++, Ctrl+- and Ctrl+0 (fit the window again).
    void ZoomIn();
    void ZoomOut();
    void ZoomToFit();
    // Where the picture is in PaintBox1 and at what factor.
    const PicturePlacement& Placement() const { return placement_; }
    const PictureZoom& Zoom() const { return zoom_; }

    // Task t's text answer box (t = 1..4 gives Edit4..Edit7).
    QLineEdit* AnswerBox(int task) const;
    // The fraction editor's box k (1..3 gives Edit1..Edit3).
    QLineEdit* FractionBox(int k) const;
    // Where marks, the answer key and the erased column start.
    int MarkX() const;
    int KeyX() const;

    // Runs one event handler; a failure of the core stops the handler, is
    // reported to the pupil, and leaves the window usable.
    void Guarded(const std::function<void()>& handler);

public slots:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButton8Click();
    void SpeedButton9Click();
    void SpeedButton10Click();
    void SpeedButton11Click();
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();

    // The program closes: the window goes and stays away.
    void ShutDown();
    void ScreenChanged();

protected:
    void showEvent(QShowEvent*) override;  // FormShow
    void hideEvent(QHideEvent*) override;  // FormHide
    void resizeEvent(QResizeEvent*) override;  // FormResize
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SpeedButton* makeButton(const char* name, int x, int glyph, const QString& caption,
                            const QString& hint, void (TForm2::*slot)());
    void EditKeyPress(int task, QKeyEvent* key, bool* swallow);
    void FractionKeyPress(int box, QKeyEvent* key, bool* swallow);
    void PaintBox1MouseUp(int x, int y);
    // Runs a step of the flow, then shows what the flow says.
    void Act(const std::function<void()>& step);
    void ApplyView();
    // The fraction editor's part: its boxes, buttons and reminder.
    void ApplyEditorView();
    // What a screen reader says of the window, as the flow words it: the
    // picture's tasks, the boxes' names, and the marks or key as the window's
    // own description (announced by its change).
    void ApplySpokenTexts();
    void EditChange(int task);
    void EditClick(int task);
    void Accelerator(QChar letter);
    void fitPicture();
    // Scrolls the focused box, and the marks and key beside it, into view.
    void KeepFocusInView();
    // The reminder note over the picture where the picture is now.
    void PlaceReminder();
    // A text answer box's height: the box's own at the design size and
    // above, in proportion to the picture below it, so that boxes never
    // overlap and stay on their task's row.
    int AnswerBoxHeight(const QLineEdit* box) const;
    // The picture fitted again and the view placed over it.
    void refit();
    // Places and sizes a box given in design coordinates over the picture.
    QRect overPicture(int left, int top, int width, int height) const;
    int type() const { return engine_.CurrentType(); }

    Engine& engine_;
    DialogService& dialogs_;
    MainWindowHooks hooks_;
    std::unique_ptr<QtCanvas> canvas_;
    std::array<QLineEdit*, 4> boxes_{};
    std::array<SpeedButton*, 14> buttonOrder_{};
    ExerciseFlow flow_;
    PictureZoom zoom_;
    PicturePlacement placement_;
    QImage shownPicture_;  // the picture at placement_, when that is not the design size
    unsigned appliedFocus_ = 0;
    unsigned appliedBoxFocus_ = 0;
    int designBoxHeight_ = 0;
    bool shuttingDown_ = false;
    bool applying_ = false;
    bool fitting_ = false;
};


}  // namespace ruko::ui
