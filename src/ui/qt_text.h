#pragma once
// The one crossing between the core's Windows-1252 texts and Qt's Unicode.
#include <QString>

#include "model/text.h"

namespace ruko::ui {

QString toQt(const Str& text);
Str fromQt(const QString& text);

}  // namespace ruko::ui
