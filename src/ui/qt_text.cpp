/*
 * Converts core Windows-1252 texts to and from QString through UTF-8, and filters text-box input
 * to characters with one byte the box's rule accepts.
 */
#include "ui/qt_text.h"

namespace ruko::ui {

QString toQt(const Str& text) { return bytesToQt(text.bytes()); }

QString bytesToQt(const std::string& windows1252) { return QString::fromStdString(toUtf8(windows1252)); }

Str fromQt(const QString& text) { return Str(fromUtf8(text.toStdString())); }

ByteTextValidator::ByteTextValidator(QObject* parent, Rule rule)
    : QValidator(parent), rule_(std::move(rule)) {}

std::optional<char> ByteTextValidator::ByteOf(QChar ch) {
    const QString one(ch);
    const Str byte = fromQt(one);
    // Unknown characters come back as '?', so only a round trip tells.
    if (byte.size() != 1 || toQt(byte) != one) return std::nullopt;
    return byte[0];
}

// Refused characters are dropped rather than reported, so the result is always Acceptable, and the
// cursor keeps its place among the kept characters: four characters with the second refused and
// pos 3 give three characters and pos 2.
QValidator::State ByteTextValidator::validate(QString& input, int& pos) const {
    QString kept;
    kept.reserve(input.size());
    int keptBeforeCursor = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        const auto byte = ByteOf(input.at(i));
        if (!byte || (rule_ && !rule_(*byte))) continue;
        kept += input.at(i);
        if (i < pos) ++keptBeforeCursor;
    }
    input = kept;
    pos = keptBeforeCursor;
    return Acceptable;
}

}  // namespace ruko::ui
