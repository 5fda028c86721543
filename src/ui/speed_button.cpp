#include "ui/speed_button.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyle>

namespace ruko::ui {

SpeedButton::SpeedButton(const QString& name, Glyph glyph, const QString& caption,
                         const QString& hint, QWidget* parent)
    : QAbstractButton(parent), glyphId_(glyph), caption_(caption) {
    setObjectName(name);
    setToolTip(hint);  // and with it the accessible name (event below)
    setFocusPolicy(Qt::NoFocus);  // a click must leave the focus in the answer box
    resize(33, 33);
}

QChar SpeedButton::accelerator() const {
    const int i = caption_.indexOf(QLatin1Char('&'));
    if (i < 0 || i + 1 >= caption_.size()) return {};
    return caption_.at(i + 1).toLower();
}

QString HintWithKey(const QString& hint, const QKeySequence& key) {
    QString keys = key.toString(QKeySequence::PortableText);
    keys.replace(QStringLiteral("Shift"), QStringLiteral("Skift"));
    return hint + QStringLiteral(" (") + keys + QLatin1Char(')');
}

void SpeedButton::setKey(const QKeySequence& key, QWidget* window) {
    key_ = key;
    // Without a window the key belongs to someone else (the menu's Ctrl+P):
    // the hint names it, and two shortcuts for one key would cancel each other.
    if (window) {
        auto* sc = new QShortcut(key, window);
        // A window of its own (the result list) holds its keys while the focus
        // is in it; the exercise window, part of the main window, while that is active.
        sc->setContext(window->isWindow() ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, [this] {
            if (isVisibleTo(this->window()) && isEnabled()) click();
        });
    }
    setToolTip(toolTip());
}

namespace {
// The hint's "(Alt+T)" as the key that really works: two buttons of the test
// toolbar keep the hint of a training button whose letter they do not have,
// and a screen reader must not send the pupil to the wrong key.
QString SpokenHint(const QString& hint, QChar accelerator) {
    static const QRegularExpression altKey(QStringLiteral("\\(Alt\\+([A-ZÆØÅ])\\)"));
    if (accelerator.isNull()) return hint;
    QString said = hint;
    said.replace(altKey, QStringLiteral("(Alt+") + accelerator.toUpper() + QLatin1Char(')'));
    return said;
}
}  // namespace

// A button shows only a glyph: its hint is all a screen reader can name it
// by, also when the flow gives it another (SpeedButton1's). The window sets
// that hint again with every step; a screen reader is told only of a new one.
bool SpeedButton::event(QEvent* e) {
    if (e->type() == QEvent::ToolTipChange) {
        // A hint set without its key (SpeedButton1's comes from the flow) gets it.
        if (!key_.isEmpty() && !toolTip().endsWith(HintWithKey(QString(), key_))) {
            setToolTip(HintWithKey(toolTip(), key_));
            return true;
        }
        const QString name = SpokenHint(toolTip(), accelerator());
        if (accessibleName() != name) setAccessibleName(name);
    }
    return QAbstractButton::event(e);
}

void SpeedButton::enterEvent(QEnterEvent* e) {
    hover_ = true;
    update();
    QAbstractButton::enterEvent(e);
}

void SpeedButton::leaveEvent(QEvent* e) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const QPalette& pal = palette();
    const bool down = isDown();
    if (down || hover_) {
        const QColor tl = down ? pal.color(QPalette::Dark) : pal.color(QPalette::Light);
        const QColor br = down ? pal.color(QPalette::Light) : pal.color(QPalette::Dark);
        p.setPen(tl);
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(br);
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    const int shift = down ? 1 : 0;
    if (glyph_.isNull()) glyph_ = GlyphPixmap(glyphId_);

    // Glyph on the left, caption letter beside it, as the buttons were designed.
    QString shown = caption_.trimmed();
    const int amp = shown.indexOf(QLatin1Char('&'));
    if (amp >= 0) shown.remove(amp, 1);
    QFont f = font();
    f.setPixelSize(11);
    f.setBold(true);
    const QFontMetrics fm(f);
    const int textW = shown.isEmpty() ? 0 : fm.horizontalAdvance(shown);
    const int gap = shown.isEmpty() ? 0 : 1;
    const int total = glyph_.width() + gap + textW;
    int x = (r.width() - total) / 2 + shift;
    const int gy = (r.height() - glyph_.height()) / 2 + shift;

    if (!isEnabled() && disabledGlyph_.isNull())
        disabledGlyph_ = QIcon(glyph_).pixmap(glyph_.size(), QIcon::Disabled);
    p.drawPixmap(x, gy, isEnabled() ? glyph_ : disabledGlyph_);
    x += glyph_.width() + gap;

    if (!shown.isEmpty()) {
        p.setFont(f);
        p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const int baseline = (r.height() + fm.ascent() - fm.descent()) / 2 + shift;
        p.drawText(x, baseline, shown);
        if (amp >= 0) {  // underline the accelerator letter
            const int ux = x + fm.horizontalAdvance(shown.left(amp));
            const int uw = fm.horizontalAdvance(shown.mid(amp, 1));
            p.drawLine(ux, baseline + 2, ux + uw - 1, baseline + 2);
        }
    }
}

}  // namespace ruko::ui
