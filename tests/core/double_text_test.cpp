/*
 * Checks WriteFixed and ReadDouble, the engine's fixed-decimal writer and number reader. Each
 * returns a pointer and an error code that are held to what std::to_chars and std::from_chars
 * give. Fixed wraps a writer call into a string. SameBits compares results bit for bit, so a wrong
 * sign of zero or of a NaN shows up as a failure.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

#include "engine/double_text.h"

using namespace ruko;

// The digits below are those std::to_chars and std::from_chars give natively;
// the WebAssembly build writes and reads doubles through the C library
// instead, and must give the same, verdicts and errors included.
namespace {
// Used both as inputs to WriteFixed and as expected results of ReadDouble.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The 400-character buffer holds the longest case below: 1e300 with no decimals is 301 digits. A
// write error is reported as a test failure, but the text up to end is still returned so the
// comparison also shows.
std::string Fixed(double x, int decimals) {
    char buf[400];
    const auto [end, ec] = WriteFixed(buf, buf + sizeof buf, x, decimals);
    EXPECT_EQ(ec, std::errc()) << x;
    return std::string(buf, end);
}

// Plain == would call 0.0 and -0.0 equal and any two NaNs unequal. So NaNs match on their sign bit
// alone, and everything else must match byte for byte.
bool SameBits(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Rounding works on the exact binary value, and only a true tie goes to the even digit. 0.125 and
// 0.375 are exact ties, giving 0.12 and 0.38, and 2.5 and 3.5 give 2 and 4. 1e300 prints every
// digit of its exact integer value.
TEST(DoubleText, WriteFixedGivesTheExactValueRoundedHalfToEven) {
    struct Case { double x; int decimals; const char* want; };
    const Case cases[] = {
        {0.125, 2, "0.12"},  {0.375, 2, "0.38"},  {2.5, 0, "2"},   {3.5, 0, "4"},  {-2.5, 0, "-2"},
        // 0.1 is a little above a tenth, 0.0005 a little above its half.
        {0.1, 17, "0.10000000000000001"},         {0.1, 30, "0.100000000000000005551115123126"},
        {-0.0005, 3, "-0.001"},                   {-0.0005, 4, "-0.0005"},
        {-0.0, 2, "-0.00"},  {0.0, 0, "0"},       {5e-324, 0, "0"},
        {5e-324, 60, "0.000000000000000000000000000000000000000000000000000000000000"},
        {1e22, 1, "10000000000000000000000.0"},   {123456789.987654321, 5, "123456789.98765"},
        {1e300, 0, "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"},
        {kInf, 2, "inf"},    {-kInf, 0, "-inf"},  {kNaN, 3, "nan"}, {-kNaN, 3, "-nan"},
    };
    // The value and the decimal count are printed with each failure, since one value appears with
    // several counts.
    for (const Case& c : cases) EXPECT_EQ(Fixed(c.x, c.decimals), c.want) << c.x << " with " << c.decimals;
}

// The buffer is prefilled with dashes, so any byte written beyond the returned text would show.
TEST(DoubleText, WriteFixedRefusesTooSmallARoom) {
    char buf[8] = "-------";
    const auto [end, ec] = WriteFixed(buf, buf + 5, 123.25, 2);  // "123.25" needs six
    EXPECT_EQ(ec, std::errc::value_too_large);
    // As with std::to_chars, a refusal points at the end of the room given.
    EXPECT_EQ(end, buf + 5);
    const auto fits = WriteFixed(buf, buf + 6, 123.25, 2);
    EXPECT_EQ(fits.ec, std::errc());
    EXPECT_EQ(std::string(buf, fits.ptr), "123.25");
    EXPECT_EQ(buf[6], '-');  // nothing written past the text
}

TEST(DoubleText, ReadDoubleReadsAsFromCharsDoes) {
    struct Case { const char* text; std::errc ec; int used; double value; };
    constexpr double kUntouched = 42;  // what the value was before: an error leaves it
    const Case cases[] = {
        {"0.1", {}, 3, 0.1},            {"12.5e2", {}, 6, 1250},        {"00012", {}, 5, 12},
        {"1.", {}, 2, 1},               {".5", {}, 2, 0.5},             {"-0", {}, 2, -0.0},
        {"1e-3", {}, 4, 0.001},         {"1E+2x", {}, 4, 100},
        // Correctly rounded: 2^53 + 1 lies halfway, a digit more decides.
        {"9007199254740993", {}, 16, 9007199254740992.0},
        {"9007199254740993.0000000000000000001", {}, 36, 9007199254740994.0},
        // What is not read: the locale's comma, an incomplete exponent, hexadecimal.
        {"1,5", {}, 1, 1},              {"1e", {}, 1, 1},               {"1e+", {}, 1, 1},
        {"0x10", {}, 1, 0},
        {"+1", std::errc::invalid_argument, 0, kUntouched},
        {" 1", std::errc::invalid_argument, 0, kUntouched},
        {".", std::errc::invalid_argument, 0, kUntouched},
        {"-", std::errc::invalid_argument, 0, kUntouched},
        {"", std::errc::invalid_argument, 0, kUntouched},
        {"e5", std::errc::invalid_argument, 0, kUntouched},
        // The edges of the range: subnormals are read, beyond them is out of range.
        {"1e-310", {}, 6, 1e-310},      {"4.9e-324", {}, 8, 5e-324},    {"2.5e-324", {}, 8, 5e-324},
        {"2.4e-324", std::errc::result_out_of_range, 8, kUntouched},
        {"1e-400", std::errc::result_out_of_range, 6, kUntouched},
        {"-1e-400", std::errc::result_out_of_range, 7, kUntouched},
        {"1.7976931348623158e308", {}, 22, std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", std::errc::result_out_of_range, 22, kUntouched},
        {"1e400", std::errc::result_out_of_range, 5, kUntouched},
        {"-1e400", std::errc::result_out_of_range, 6, kUntouched},
        {"0e999999999999", {}, 14, 0},
        {"1e-999999999999", std::errc::result_out_of_range, 15, kUntouched},
        {"inf", {}, 3, kInf},           {"-infinity", {}, 9, -kInf},    {"INFx", {}, 3, kInf},
        {"nan", {}, 3, kNaN},           {"-nan", {}, 4, -kNaN},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        // Starting from kUntouched lets each error case prove the reader left the value alone.
        double value = kUntouched;
        const auto [end, ec] = ReadDouble(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(ec, c.ec) << '"' << c.text << '"';
        // On invalid_argument the pointer stays at the start, giving 0. On result_out_of_range it
        // still moves past the whole number, so "1e400" counts 5.
        EXPECT_EQ(end - text.data(), c.used) << '"' << c.text << '"';
        // Hexfloat prints the exact bits, so a one-unit rounding miss is visible.
        EXPECT_TRUE(SameBits(value, c.value)) << '"' << c.text << "\" read as " << std::hexfloat << value;
    }
}
