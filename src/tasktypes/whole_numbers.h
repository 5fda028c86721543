#pragma once
#if !__has_include("tasktypes/whole_numbers.h")
#error "tasktypes/whole_numbers.h is ruko_tasktypes's: the target including it does not link ruko_tasktypes"
#endif
// Rules of types 1 to 3 that tests and other parts reuse.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ruko {

// An amount as a pupil writes it with "kr", in øre: "124 kr", "123.50 kr",
// "123,50 kr", "12 kr 5 øre", "12 kr. 50". Blanks do not count. nullopt when
// the text is no amount with "kr" or says more than an amount can: øre of
// three digits or from 100 up, more than two decimals, kroner with a decimal
// point followed by øre, a sign.
std::optional<std::int64_t> ReadAmountInOre(std::string_view text);

// An amount in kroner rounded to the nearest step of `stepOre` øre (25 or 100).
double RoundAmountToStep(double amount, int stepOre);

}  // namespace ruko
