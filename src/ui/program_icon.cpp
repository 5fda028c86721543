#include "ui/program_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace ruko::ui {

QImage ProgramIconImage(int size) {
    QSvgRenderer svg(QStringLiteral(":/icons/dk.ruko.Ruko.svg"));
    // A null image rather than a blank one: a build that lost the picture fails to write its PNG files.
    if (!svg.isValid()) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p, QRectF(0, 0, size, size));
    return image;
}

QPixmap ProgramIconPixmap(int size) { return QPixmap::fromImage(ProgramIconImage(size)); }

}  // namespace ruko::ui
