/*
 * Holds the out-of-line parts of TextLines: copying, growing its two buffers, checked access,
 * inserting in the middle and appending whole lists. Every change keeps size_ bytes of lines, each
 * ended by a line feed, and lines_ rising offsets in starts_. Line i runs from starts_[i] up to
 * the next start, or up to size_ for the last line. Growth replaces a buffer and copies only what
 * was used, so views taken before a change may not point into the list afterwards.
 */
#include "model/text_lines.h"

#include <cstring>
#include <stdexcept>

namespace ruko {

void TextLines::tooLong() { throw std::length_error("text lines longer than 4 GB"); }

// The copy's room is exactly what the source uses, so its first add grows both buffers.
TextLines::TextLines(const TextLines& o)
    : bytes_(o.size_ != 0 ? std::make_unique_for_overwrite<char[]>(o.size_) : nullptr),
      room_(o.size_), size_(o.size_),
      starts_(o.lines_ != 0 ? std::make_unique_for_overwrite<std::uint32_t[]>(o.lines_) : nullptr),
      lines_(o.lines_), lineRoom_(o.lines_) {
    if (size_ != 0) std::memcpy(bytes_.get(), o.bytes_.get(), size_);
    if (lines_ != 0) std::memcpy(starts_.get(), o.starts_.get(), lines_ * sizeof(std::uint32_t));
}

void TextLines::grow(std::size_t more) {
    if (size_ + more >= kMaxBytes) tooLong();
    // Example: with room_ 256, size_ 250 and more 10, room becomes 512; from an empty list it
    // starts at 256.
    std::size_t room = room_ < 256 ? 256 : 2 * room_;
    if (room < size_ + more) room = size_ + more;
    // The check above keeps size_ + more below kMaxBytes, so the cap still leaves room for the
    // request.
    if (room > kMaxBytes) room = kMaxBytes;
    auto bigger = std::make_unique_for_overwrite<char[]>(room);
    if (size_ != 0) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    room_ = room;
}

void TextLines::growLines(std::size_t more) {
    if (lines_ + more >= kMaxBytes) tooLong();  // a line takes a byte at least
    std::size_t room = lineRoom_ < 64 ? 64 : 2 * lineRoom_;
    if (room < lines_ + more) room = lines_ + more;
    auto bigger = std::make_unique_for_overwrite<std::uint32_t[]>(room);
    if (lines_ != 0) std::memcpy(bigger.get(), starts_.get(), lines_ * sizeof(std::uint32_t));
    starts_ = std::move(bigger);
    lineRoom_ = room;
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
    // at is where line i begins; the new line goes there, and every byte from it onward shifts
    // right by grown.
    const std::uint32_t at = starts_[k];
    const std::size_t grown = text.size() + 1;
    // Room first, so that a failure leaves the list as it was.
    if (room_ - size_ <= grown) grow(grown);
    if (lines_ == lineRoom_) growLines(1);
    char* from = bytes_.get() + at;
    std::memmove(from + grown, from, size_ - at);
    if (!text.empty()) std::memcpy(from, text.data(), text.size());
    from[text.size()] = '\n';
    size_ += grown;
    std::memmove(starts_.get() + k + 1, starts_.get() + k, (lines_ - k) * sizeof(std::uint32_t));
    ++lines_;
    // Starts after the inserted line move by its length plus its line feed; starts before it stay
    // as they were.
    for (std::size_t j = k + 1; j < lines_; ++j) starts_[j] += static_cast<std::uint32_t>(grown);
}

void TextLines::addAll(const TextLines& o) {
    // Appending a list to itself would read from a buffer that grow may replace, so the list is
    // copied first and the copy is appended.
    if (&o == this) {
        const TextLines copy = o;
        addAll(copy);
        return;
    }
    if (room_ - size_ <= o.size_) grow(o.size_ + 1);
    if (lineRoom_ - lines_ < o.lines_) growLines(o.lines_);
    const auto base = static_cast<std::uint32_t>(size_);
    if (o.size_ != 0) std::memcpy(bytes_.get() + size_, o.bytes_.get(), o.size_);
    size_ += o.size_;
    // Each appended start is offset by base, where the other list's bytes now begin.
    for (std::size_t j = 0; j < o.lines_; ++j) starts_[lines_ + j] = base + o.starts_[j];
    lines_ += o.lines_;
}

void TextLines::addAll(const StrList& o) {
    // Every byte the lines need, with one feed each, is counted before adding, so each buffer
    // grows at most once.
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
