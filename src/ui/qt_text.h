#pragma once
#if !__has_include("ui/qt_text.h")
#error "ui/qt_text.h is ruko_ui's: the target including it does not link ruko_ui"
#endif
// The one crossing between the core's Windows-1252 texts and Qt's Unicode.
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

#include "model/text.h"

namespace ruko::ui {

QString toQt(const Str& text);
// Windows-1252 bytes that may run past a Str's 255, such as a file name
// built around a name of full length.
QString bytesToQt(const std::string& windows1252);
Str fromQt(const QString& text);

// Holds a text box to the program's own texts, whatever way the text came
// (keys, the input method, pasting): characters without a Windows-1252 byte,
// and bytes the box's rule refuses, are left out.
class ByteTextValidator : public QValidator {
public:
    using Rule = std::function<bool(char)>;
    explicit ByteTextValidator(QObject* parent, Rule rule = {});
    State validate(QString& input, int& pos) const override;

    // The byte a character stands for, or nothing when it has none.
    static std::optional<char> ByteOf(QChar ch);

private:
    Rule rule_;
};

}  // namespace ruko::ui
