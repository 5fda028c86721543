#pragma once
#if !__has_include("ui/speed_button.h")
#error "ui/speed_button.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// A flat toolbar button with a glyph and a short caption whose "&" letter is
// an Alt accelerator. The window dispatches the accelerators itself, because
// two visible buttons may share a letter and the first enabled one wins.
#include <QAbstractButton>
#include <QKeySequence>
#include <QPixmap>

#include "ui/glyphs.h"

namespace ruko::ui {

class SpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    SpeedButton(const QString& name, Glyph glyph, const QString& caption,
                const QString& hint, QWidget* parent);

    QString caption() const { return caption_; }
    // The lower-case accelerator letter, or a null char.
    QChar accelerator() const;

    QSize sizeHint() const override { return {33, 33}; }

    // A key for a button without a letter of its own: the hint names it, and
    // the key clicks the button in `window` while the button can be clicked.
    void setKey(const QKeySequence& key, QWidget* window);
    QKeySequence key() const { return key_; }

protected:
    bool event(QEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    Glyph glyphId_;
    QPixmap glyph_;  // drawn at the first paint: most buttons are never shown in a run
    QPixmap disabledGlyph_;
    QString caption_;
    QKeySequence key_;
    bool hover_ = false;
};

// The keys of the print, heading and copy buttons, the same in every window
// that has them; no answer box needs them. Printing is the menu's Ctrl+P.
inline QKeySequence PrintKey() { return QKeySequence(Qt::CTRL | Qt::Key_P); }
inline QKeySequence HeadingKey() { return QKeySequence(Qt::CTRL | Qt::Key_O); }
inline QKeySequence CopyKey() { return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C); }

// "Kopier til Klippebordet (Ctrl+Skift+C)": a hint with its key, in Danish.
QString HintWithKey(const QString& hint, const QKeySequence& key);

}  // namespace ruko::ui
