#include "ui/qt_text.h"

namespace ruko::ui {

QString toQt(const Str& text) { return QString::fromStdString(toUtf8(text.bytes())); }

Str fromQt(const QString& text) { return Str(fromUtf8(text.toStdString())); }

}  // namespace ruko::ui
