#pragma once
// A long list of Windows-1252 lines kept in one buffer, each line followed by
// a line feed: what task sheets and answer keys are made of. A sheet has a
// few hundred lines, and a list of separate texts cost an allocation and a
// free for most of them; here adding a line is a copy into room that grows
// seldom, and the whole list joined with line feeds is the buffer itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "model/range.h"
#include "model/text.h"

namespace ruko {

class TextLines {
public:
    TextLines() = default;
    TextLines(const TextLines& o);
    TextLines(TextLines&& o) noexcept
        : bytes_(std::move(o.bytes_)), room_(std::exchange(o.room_, 0)), size_(std::exchange(o.size_, 0)),
          starts_(std::move(o.starts_)), lines_(std::exchange(o.lines_, 0)), lineRoom_(std::exchange(o.lineRoom_, 0)) {}
    TextLines& operator=(const TextLines& o) {
        if (this != &o) *this = TextLines(o);
        return *this;
    }
    TextLines& operator=(TextLines&& o) noexcept {
        if (this == &o) return *this;
        bytes_ = std::move(o.bytes_);
        room_ = std::exchange(o.room_, 0);
        size_ = std::exchange(o.size_, 0);
        starts_ = std::move(o.starts_);
        lines_ = std::exchange(o.lines_, 0);
        lineRoom_ = std::exchange(o.lineRoom_, 0);
        return *this;
    }
    ~TextLines() = default;

    int count() const { return static_cast<int>(lines_); }
    bool empty() const { return lines_ == 0; }
    void clear() {
        size_ = 0;
        lines_ = 0;
    }
    void reserve(int lines, std::size_t bytes) {
        if (lines > 0 && static_cast<std::size_t>(lines) > lineRoom_) growLines(static_cast<std::size_t>(lines) - lines_);
        if (bytes > room_) grow(bytes - size_);
    }

    // Line i, 0-based, without its line feed; a range error outside the list.
    std::string_view operator[](int i) const;

    // A line is cut at the text limit, as a Str would be.
    [[gnu::always_inline]] void add(std::string_view line) {
        const std::size_t n = line.size() < Str::kMax ? line.size() : Str::kMax;
        if (room_ - size_ <= n) grow(n + 1);
        if (lines_ == lineRoom_) growLines(1);
        char* at = bytes_.get() + size_;
        std::copy_n(line.data(), n, at);
        at[n] = '\n';
        starts_[lines_++] = static_cast<std::uint32_t>(size_);  // the line counts from here on
        size_ += n + 1;
    }
    [[gnu::always_inline]] void add(const Str& line) { add(std::string_view(line.bytes())); }
    [[gnu::always_inline]] void add(const char* line) { add(std::string_view(line)); }
    void add(const std::string& line) { add(std::string_view(line)); }
    // `line` before line i (i == count() adds it at the end).
    void insert(int i, std::string_view line);
    void addAll(const TextLines& o);
    void addAll(const StrList& o);

    // Every line followed by a line feed, in order.
    std::string_view joinedLf() const { return {bytes_.get(), size_}; }
    StrList toStrList() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;
        const_iterator() = default;
        const_iterator(const TextLines* l, int i) : l_(l), i_(i) {}
        std::string_view operator*() const { return l_->line(i_); }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++i_;
            return was;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }

    private:
        const TextLines* l_ = nullptr;
        int i_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }

    friend bool operator==(const TextLines& a, const TextLines& b) {
        return a.lines_ == b.lines_ && a.joinedLf() == b.joinedLf() &&
               std::equal(a.starts_.get(), a.starts_.get() + a.lines_, b.starts_.get());
    }

private:
    // Line starts are 32-bit; a list never nears this (a thousand copies of a
    // sheet and key are some ten megabytes), but past it they would wrap.
    static constexpr std::size_t kMaxBytes = 0xFFFFFFFFu - 2 * (Str::kMax + 1);
    [[noreturn]] static void tooLong();

    std::string_view line(int i) const {
        const auto k = static_cast<std::size_t>(i);
        const std::size_t from = starts_[k];
        const std::size_t to = k + 1 < lines_ ? starts_[k + 1] : size_;
        return {bytes_.get() + from, to - from - 1};
    }
    // Room for `more` bytes, or `more` line starts, after what there is; at
    // least doubling it. Out of line, so that adding a line stays small.
    void grow(std::size_t more);
    void growLines(std::size_t more);

    // The lines are bytes_[0, size_) of room_ bytes. A buffer of our own:
    // a string checked its length twice a line, and a vector zeroed its room.
    std::unique_ptr<char[]> bytes_;
    std::size_t room_ = 0;
    std::size_t size_ = 0;
    std::unique_ptr<std::uint32_t[]> starts_;  // where each line begins in bytes_
    std::size_t lines_ = 0;
    std::size_t lineRoom_ = 0;
};

}  // namespace ruko
