#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <random>
#include <string>

#include "engine/double_text.h"
#include "engine/numeric.h"
#include "engine/random.h"

using namespace ruko;

TEST(Numeric, RoundGoesToNearestAndHalvesToEven) {
    struct Case { double x; std::int64_t want; };
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},  {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {7, 7},
                          {-7.6, -8}, {1234.5, 1234}, {1235.5, 1236}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.want) << c.x;
}

TEST(Numeric, IntAndTruncCutTowardZero) {
    EXPECT_EQ(Int(3.99), 3.0);
    EXPECT_EQ(Int(-3.99), -3.0);
    EXPECT_EQ(Trunc(-3.99), -3);
    EXPECT_EQ(Trunc(9100.7), 9100);
}

// Int and Round take a road of their own below 2^52 and std::trunc beyond;
// both must give exactly what std::trunc and std::floor give, the sign of a
// zero included, on both sides of that bound and at the odd values.
TEST(Numeric, IntAndRoundAgreeWithTheLibraryAtTheEdges) {
    const double edges[] = {0.0, -0.0, 0.5, -0.5, 0.9999999999999999, -0.9999999999999999, 1.0, -1.0,
                            5e-324, -5e-324, 2.5, -2.5, 0x1p52 - 0.5, -(0x1p52 - 0.5), 0x1p52, -0x1p52,
                            0x1p52 + 1, 0x1p53 + 2, -0x1p53 - 2, 9.2e18, -9.2e18, 1e300, -1e300,
                            HUGE_VAL, -HUGE_VAL};
    for (double x : edges) {
        const double want = std::trunc(x);
        EXPECT_EQ(std::signbit(Int(x)), std::signbit(want)) << std::hexfloat << x;
        EXPECT_EQ(Int(x), want) << std::hexfloat << x;
        if (std::fabs(x) < 9e18) {
            EXPECT_EQ(Trunc(x), static_cast<std::int64_t>(want)) << std::hexfloat << x;
            const double f = std::floor(x);
            const double diff = x - f;
            const double r = diff > 0.5 ? f + 1 : diff < 0.5 ? f : (std::fmod(f, 2.0) == 0.0 ? f : f + 1);
            EXPECT_EQ(Round(x), static_cast<std::int64_t>(r)) << std::hexfloat << x;
        }
    }
    EXPECT_TRUE(std::isnan(Int(std::nan(""))));
    // A subnormal has no leading bit; it goes to the double conversion.
    EXPECT_EQ(Fmt(5e-324, 0, 2).bytes(), "0.00");
    EXPECT_EQ(Fmt(-5e-324, 6, 3).bytes(), " 0.000");
}

TEST(Numeric, FmtRightAlignsAndWidensWhenNeeded) {
    struct Case { double x; int w, d; const char* want; };
    const Case cases[] = {
        {9201, 5, 0, " 9201"},       {3.5, 6, 1, "   3.5"},     {123.25, 13, 2, "       123.25"},
        {124, 13, 2, "       124.00"}, {12345, 3, 0, "12345"},  {-4.5, 6, 2, " -4.50"},
        {0.125, 0, 3, "0.125"},      {7, 0, 0, "7"},            {2.75, 1, 1, "2.8"},
        {-0.001, 5, 2, " 0.00"},     {1e6, 4, 0, "1000000"},
        // Whole numbers take a shorter road than the rest; both must agree
        // on signs, zeros, padding and where the short road ends.
        {-0.0, 4, 0, "   0"},        {-0.0, 0, 2, "0.00"},      {-0.0, 5, 2, " 0.00"},
        {-12, 5, 1, "-12.0"},        {-12, 2, 0, "-12"},        {0, 0, 0, "0"},
        {999999999999999, 0, 1, "999999999999999.0"},           {1e15, 0, 0, "1000000000000000"},
        {-1e15, 18, 0, " -1000000000000000"},                   {1e20, 0, 0, "100000000000000000000"},
        {5, 3, 60, "5.000000000000000000000000000000000000000000000000000000000000"},
        // Sixteen blanks of padding are stored at once, more one by one.
        {7, 16, 0, "               7"},         {7, 17, 0, "                7"},
        {-7.25, 21, 2, "                -7.25"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fmt(c.x, c.w, c.d).bytes(), c.want) << c.x;
        // Written over a text that was there, longer or shorter, it is the same.
        for (const char* before : {"", "12345678901234567890123456789012345"}) {
            Str over(before);
            FmtInto(over, c.x, c.w, c.d);
            EXPECT_EQ(over.bytes(), c.want) << c.x << " over \"" << before << "\"";
        }
    }
    EXPECT_EQ(Fmt(1.5, 255, 1).bytes(), std::string(252, ' ') + "1.5");
    EXPECT_EQ(Fmt(1.5, 999, 1).bytes(), std::string(252, ' ') + "1.5");
}

TEST(Numeric, IntStrWritesEveryWholeNumber) {
    struct Case { std::int64_t n; const char* want; };
    const Case cases[] = {{0, "0"}, {7, "7"}, {-7, "-7"}, {10, "10"}, {99, "99"}, {100, "100"}, {-12345, "-12345"},
                          {INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"}};
    for (const auto& c : cases) EXPECT_EQ(IntStr(c.n).bytes(), c.want) << c.want;
    // Right-aligned, a whole number is what Fmt writes for it without decimals.
    for (const std::int64_t n : {std::int64_t{0}, std::int64_t{5}, std::int64_t{-5}, std::int64_t{42},
                                 std::int64_t{-1234567}, std::int64_t{999999999999999}})
        for (const int width : {-3, 0, 1, 2, 3, 9, 17, 255, 300})
            EXPECT_EQ(RightAligned(n, width), Fmt(static_cast<double>(n), width, 0)) << n << " in " << width;
}

// Up to three decimals are written by integer arithmetic rather than the
// double conversion (WriteFixed: to_chars, or printf where the library has no
// to_chars for doubles); the digits must be the ones it gives for every
// value: halves of the last digit, values just beside them, tiny and huge
// magnitudes, negatives rounding to zero.
TEST(Numeric, FmtDecimalsAgreeWithTheDoubleConversion) {
    auto reference = [](double x, int d) {
        char buf[512];
        const auto [end, ec] = WriteFixed(buf, buf + sizeof buf, x, d);
        std::string s(buf, end);
        if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);
        return s;
    };
    std::mt19937_64 gen(20261216);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> magnitude(-30, 52);
    std::uniform_int_distribution<std::int64_t> thousandths(-2000000, 2000000);
    for (int i = 0; i < 400000; ++i) {
        double x;
        switch (i % 4) {
            case 0: x = std::ldexp(unit(gen), magnitude(gen)); break;                 // any size
            case 1: x = static_cast<double>(thousandths(gen)) / 1000.0; break;        // typical task values
            case 2: x = (static_cast<double>(thousandths(gen)) + 0.5) / 1000.0; break; // near a half
            default: x = std::nextafter(static_cast<double>(thousandths(gen)) / 8.0, (i & 8) ? 1e300 : -1e300); break;
        }
        if (i & 16) x = -x;
        for (int d = 0; d <= 4; ++d) {
            const int w = (i + d) % 24;  // with and without padding
            std::string want = reference(x, d);
            if (want.size() < static_cast<std::size_t>(w)) want.insert(0, static_cast<std::size_t>(w) - want.size(), ' ');
            ASSERT_EQ(Fmt(x, w, d).bytes(), want) << std::hexfloat << x << " w=" << w << " d=" << d;
        }
    }
}

TEST(Numeric, RandomSourceIsReproducibleAndInRange) {
    RandomSource a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        const double r = a.R();
        ASSERT_EQ(r, b.R());
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        const int n = a.Random(3);
        ASSERT_EQ(n, b.Random(3));
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 2);
    }
}

// Every seed's tasks depend on the exact sequence: the source must give
// std::mt19937_64's numbers, also after a reseed in the middle of a run.
TEST(Numeric, RandomSourceGivesTheSequenceOfMt19937_64) {
    const std::uint64_t seeds[] = {0, 1, 3, 42, 5489, 0xFFFFFFFFFFFFFFFF, 0x8000000000000000, 1765000000123456789};
    for (const std::uint64_t seed : seeds) {
        RandomSource ours(seed);
        std::mt19937_64 reference(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours.next(), reference()) << "seed " << seed << ", draw " << i;
        ours.seed(seed ^ 0x5DEECE66D);
        reference.seed(seed ^ 0x5DEECE66D);
        for (int i = 0; i < 700; ++i) {
            const std::uint64_t expected = reference();
            ASSERT_EQ(static_cast<double>(expected >> 11) * 0x1.0p-53, ours.R()) << "seed " << seed << ", draw " << i;
        }
    }
}

TEST(Numeric, GcdAndLcm) {
    struct Case { std::int64_t a, b, gcd, lcm; };
    const Case cases[] = {{12, 18, 6, 36}, {7, 5, 1, 35}, {-4, 6, 2, 12}, {0, 9, 9, 0}, {9, 9, 9, 9}};
    for (const auto& c : cases) {
        EXPECT_EQ(Gcd(c.a, c.b), c.gcd) << c.a << "," << c.b;
        EXPECT_EQ(Lcm(c.a, c.b), c.lcm) << c.a << "," << c.b;
    }
}
