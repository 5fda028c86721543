#pragma once
// Reads the expressions and inequalities that types 19 and 20 show, so tests
// can check a stored answer by evaluating what the pupil actually sees.
// Grammar: sums of products; a product is numbers, letters and parenthesised
// sums written side by side ("3a", "-4(2a - 5)"); "\xB2" squares what it follows.
#include <map>
#include <stdexcept>
#include <string>

namespace ruko::testing {

class ExpressionReader {
public:
    ExpressionReader(std::string text, std::map<char, double> letters)
        : s_(std::move(text)), letters_(std::move(letters)) {}

    // The value of the text up to "=" (or its end); nothing but blanks may follow "=".
    double Value() {
        const double v = sum();
        skip();
        if (i_ < s_.size() && s_[i_] == '=') ++i_;
        end();
        return v;
    }

    // Whether the inequality "left < right" or "left > right" holds (strictly).
    bool Holds() {
        const double left = sum();
        skip();
        if (i_ >= s_.size() || (s_[i_] != '<' && s_[i_] != '>')) fail("relation expected");
        const char rel = s_[i_++];
        const double right = sum();
        end();
        return rel == '<' ? left < right : left > right;
    }

private:
    void skip() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
    }
    void end() {
        skip();
        if (i_ != s_.size()) fail("unexpected text");
    }
    [[noreturn]] void fail(const char* why) const {
        throw std::runtime_error(std::string(why) + " at " + std::to_string(i_) + " in \"" + s_ + "\"");
    }
    bool startsFactor() {
        skip();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        return (c >= '0' && c <= '9') || c == '(' || letters_.count(c) > 0;
    }
    double sum() {
        skip();
        double v = 0;
        int sign = 1;
        if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) sign = s_[i_++] == '-' ? -1 : 1;
        v = sign * product();
        for (;;) {
            skip();
            if (i_ >= s_.size() || (s_[i_] != '+' && s_[i_] != '-')) return v;
            sign = s_[i_++] == '-' ? -1 : 1;
            v += sign * product();
        }
    }
    double product() {
        if (!startsFactor()) fail("term expected");
        double v = factor();
        while (startsFactor()) v *= factor();
        return v;
    }
    double factor() {
        double v = 0;
        const char c = s_[i_];
        if (c == '(') {
            ++i_;
            v = sum();
            skip();
            if (i_ >= s_.size() || s_[i_] != ')') fail("\")\" expected");
            ++i_;
        } else if (c >= '0' && c <= '9') {
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') v = 10 * v + (s_[i_++] - '0');
        } else {
            v = letters_.at(c);
            ++i_;
        }
        if (i_ < s_.size() && s_[i_] == '\xB2') {
            v *= v;
            ++i_;
        }
        return v;
    }

    std::string s_;
    std::map<char, double> letters_;
    std::size_t i_ = 0;
};

}  // namespace ruko::testing
