// The core tests run in the locale of their environment, as the program does
// (Qt takes the locale from the environment at start), so that running the
// suite under a Danish locale shows any number read or written through it.
#include <gtest/gtest.h>

#include <clocale>
#include <locale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    try {
        std::locale::global(std::locale(""));
    } catch (const std::runtime_error&) {
        // An environment naming a locale the machine lacks: C's setlocale has
        // already fallen back, and so does the C++ one.
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
