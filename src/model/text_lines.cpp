#include "model/text_lines.h"

#include <stdexcept>

namespace ruko {

void TextLines::tooLong() { throw std::length_error("text lines longer than 4 GB"); }

std::string_view TextLines::operator[](int i) const {
    if (i < 0 || i >= count()) throwRange("line", i, 0, count() - 1);
    return line(i);
}

void TextLines::insert(int i, std::string_view text) {
    if (i == count()) {
        add(text);
        return;
    }
    if (i < 0 || i > count()) throwRange("line", i, 0, count());
    if (bytes_.size() >= kMaxBytes) tooLong();
    text = text.substr(0, Str::kMax);
    const auto k = static_cast<std::size_t>(i);
    const std::uint32_t at = starts_[k];
    const auto grown = static_cast<std::uint32_t>(text.size() + 1);
    // Room first, so that a failure leaves the list as it was.
    bytes_.reserve(bytes_.size() + grown);
    starts_.reserve(starts_.size() + 1);
    bytes_.insert(at, 1, '\n');
    bytes_.insert(at, text);
    starts_.insert(starts_.begin() + i, at);
    for (std::size_t j = k + 1; j < starts_.size(); ++j) starts_[j] += grown;
}

void TextLines::addAll(const TextLines& o) {
    if (&o == this) {
        const TextLines copy = o;
        addAll(copy);
        return;
    }
    if (bytes_.size() + o.bytes_.size() >= kMaxBytes) tooLong();
    const auto base = static_cast<std::uint32_t>(bytes_.size());
    bytes_.append(o.bytes_);
    starts_.reserve(starts_.size() + o.starts_.size());
    for (const std::uint32_t s : o.starts_) starts_.push_back(base + s);
}

void TextLines::addAll(const StrList& o) {
    std::size_t size = bytes_.size();
    for (const Str& l : o.items()) size += l.size() + 1;
    reserve(count() + o.count(), size);
    for (const Str& l : o.items()) add(l);
}

StrList TextLines::toStrList() const {
    StrList out;
    out.reserve(count());
    for (const std::string_view l : *this) out.add(Str(l));
    return out;
}

}  // namespace ruko
