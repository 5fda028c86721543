#include "model/text_lines.h"

#include <cstring>
#include <stdexcept>

namespace ruko {

void TextLines::tooLong() { throw std::length_error("text lines longer than 4 GB"); }

TextLines::TextLines(const TextLines& o)
    : bytes_(o.size_ != 0 ? std::make_unique_for_overwrite<char[]>(o.size_) : nullptr),
      room_(o.size_), size_(o.size_), starts_(o.starts_) {
    if (size_ != 0) std::memcpy(bytes_.get(), o.bytes_.get(), size_);
}

void TextLines::grow(std::size_t more) {
    if (size_ + more >= kMaxBytes) tooLong();
    std::size_t room = room_ < 256 ? 256 : 2 * room_;
    if (room < size_ + more) room = size_ + more;
    if (room > kMaxBytes) room = kMaxBytes;
    auto bigger = std::make_unique_for_overwrite<char[]>(room);
    if (size_ != 0) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    room_ = room;
}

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
    text = text.substr(0, Str::kMax);
    const auto k = static_cast<std::size_t>(i);
    const std::uint32_t at = starts_[k];
    const std::size_t grown = text.size() + 1;
    // Room first, so that a failure leaves the list as it was.
    if (room_ - size_ <= grown) grow(grown);
    starts_.reserve(starts_.size() + 1);
    char* from = bytes_.get() + at;
    std::memmove(from + grown, from, size_ - at);
    if (!text.empty()) std::memcpy(from, text.data(), text.size());
    from[text.size()] = '\n';
    size_ += grown;
    starts_.insert(starts_.begin() + i, at);
    for (std::size_t j = k + 1; j < starts_.size(); ++j) starts_[j] += static_cast<std::uint32_t>(grown);
}

void TextLines::addAll(const TextLines& o) {
    if (&o == this) {
        const TextLines copy = o;
        addAll(copy);
        return;
    }
    if (room_ - size_ <= o.size_) grow(o.size_ + 1);
    starts_.reserve(starts_.size() + o.starts_.size());
    const auto base = static_cast<std::uint32_t>(size_);
    if (o.size_ != 0) std::memcpy(bytes_.get() + size_, o.bytes_.get(), o.size_);
    size_ += o.size_;
    for (const std::uint32_t s : o.starts_) starts_.push_back(base + s);
}

void TextLines::addAll(const StrList& o) {
    std::size_t size = size_ + 1;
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
