#pragma once
// A flat toolbar button with a glyph and a short caption whose "&" letter is
// an Alt accelerator. The window dispatches the accelerators itself, because
// two visible buttons may share a letter and the first enabled one wins.
#include <QAbstractButton>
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
    bool hover_ = false;
};

}  // namespace ruko::ui
