#pragma once
#if !__has_include("model/range.h")
#error "model/range.h is ruko_model's: the target including it does not link ruko_model"
#endif
// Every index of the task state is checked. A broken index stops the operation
// with a RangeError; the window that started it reports it and stays usable.
#include <array>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/text.h"

namespace ruko {

class RangeError : public std::out_of_range {
public:
    explicit RangeError(const std::string& what) : std::out_of_range(what) {}
};

[[noreturn]] void throwRange(const char* what, long index, long lo, long hi);

// What stopped an operation, in Danish and by the kind of error, for the
// pupil's message; what() is English and for developers only.
Str StoppedReason(const std::exception& ex);
// What the pupil is told when a step stops: the program's line, then the reason.
std::array<Str, 2> StoppedMessage(const std::exception& ex);

// Fixed array indexed lo..lo+N-1 (1-based unless told otherwise).
template <typename T, int N, int Lo = 1>
class Arr {
public:
    T& operator[](int i) { check(i); return a_[static_cast<std::size_t>(i - Lo)]; }
    const T& operator[](int i) const { check(i); return a_[static_cast<std::size_t>(i - Lo)]; }
    static constexpr int low() { return Lo; }
    static constexpr int high() { return Lo + N - 1; }
    friend bool operator==(const Arr&, const Arr&) = default;

private:
    static void check(int i) {
        if (i < Lo || i >= Lo + N) throwRange("index", i, Lo, Lo + N - 1);
    }
    std::array<T, N> a_{};
};

// An ordered list of texts, 0-based, every access checked.
class StrList {
public:
    int count() const { return static_cast<int>(v_.size()); }
    void clear() { v_.clear(); }
    void reserve(int n) { v_.reserve(static_cast<std::size_t>(n < 0 ? 0 : n)); }
    // n copies of s, assigned over the lines already there (keeping their room).
    void fill(int n, const Str& s) { v_.assign(static_cast<std::size_t>(n < 0 ? 0 : n), s); }
    void add(const Str& s) { v_.push_back(s); }
    void add(Str&& s) { v_.push_back(std::move(s)); }
    // s before line i (i == count() adds it at the end).
    void insert(int i, Str s) {
        if (i != count()) check(i);
        v_.insert(v_.begin() + i, std::move(s));
    }
    Str& operator[](int i) { check(i); return v_[static_cast<std::size_t>(i)]; }
    const Str& operator[](int i) const { check(i); return v_[static_cast<std::size_t>(i)]; }
    void addAll(const StrList& o) { v_.insert(v_.end(), o.v_.begin(), o.v_.end()); }
    // The lines of `o` moved over; `o` is left empty.
    void addAll(StrList&& o) {
        // Into an empty list the buffer itself moves, unless ours is the larger one.
        if (v_.empty() && v_.capacity() <= o.v_.capacity()) v_.swap(o.v_);
        else v_.insert(v_.end(), std::make_move_iterator(o.v_.begin()), std::make_move_iterator(o.v_.end()));
        o.v_.clear();
    }
    const std::vector<Str>& items() const { return v_; }
    friend bool operator==(const StrList&, const StrList&) = default;

private:
    void check(int i) const {
        if (i < 0 || i >= count()) throwRange("line", i, 0, count() - 1);
    }
    std::vector<Str> v_;
};

}  // namespace ruko
