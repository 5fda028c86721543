#include "ui/fit_screen.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace ruko::ui {

namespace {
// Room for a title bar and frame where the window has none yet (not shown).
constexpr QSize kAssumedFrame(16, 40);

QSize FrameOf(const QWidget& w) {
    const QSize frame = w.frameGeometry().size() - w.geometry().size();
    return frame.isEmpty() ? kAssumedFrame : frame.expandedTo(QSize(0, 0));
}

// Moves everything the window holds into one widget of the laid-out size,
// shown in a scroll area that fills the window.
QScrollArea* Wrap(QWidget& w) {
    const QSize design = w.size();
    auto* contents = new QWidget;
    contents->setObjectName(QStringLiteral("FitContents"));
    const QList<QWidget*> children = w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (QLayout* laid = w.layout()) contents->setLayout(laid);  // taken off the window
    for (QWidget* c : children) {
        if (c->isWindow()) continue;
        const bool shown = !c->isHidden();
        const QRect at = c->geometry();
        c->setParent(contents);
        c->setGeometry(at);
        if (shown) c->show();
    }
    contents->setMinimumSize(design);
    w.setMinimumSize(0, 0);
    w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* area = new QScrollArea(&w);
    area->setObjectName(QStringLiteral("FitArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    auto* layout = new QVBoxLayout(&w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area);
    // The focus keeps in view: Tab through the boxes scrolls with it.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now && area->widget() && area->widget()->isAncestorOf(now)) area->ensureWidgetVisible(now, 8, 8);
    });
    return area;
}
}  // namespace

QRect AvailableRoom(const QWidget& window) {
    const QWidget* around = window.parentWidget() ? window.parentWidget()->window() : &window;
    QScreen* s = around->screen();
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

void FitToScreen(QWidget& w, const QRect& room) {
    if (room.isEmpty()) return;
    const QSize inside = room.size() - FrameOf(w);
    auto* area = w.findChild<QScrollArea*>(QStringLiteral("FitArea"), Qt::FindDirectChildrenOnly);
    const QSize design = area ? area->widget()->minimumSize() : w.size();
    const bool fixed = w.minimumSize() == w.maximumSize();
    if (!area && design.width() <= inside.width() && design.height() <= inside.height()) return;
    if (!area && !fixed && w.minimumSizeHint().boundedTo(inside) == w.minimumSizeHint()) {
        // A window that may be resized takes the room; its own scroll bars do the rest.
        w.resize(design.boundedTo(inside));
        return;
    }
    if (!area) area = Wrap(w);
    // The laid-out size where there is room, with a scroll bar where there is not.
    const int bar = w.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &w);
    QSize want = design;
    if (design.height() > inside.height()) want.rwidth() += bar;
    if (design.width() > inside.width()) want.rheight() += bar;
    w.resize(want.boundedTo(inside));
}

}  // namespace ruko::ui
