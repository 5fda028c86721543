#pragma once
// Rules of types 1 to 3 that tests and other parts reuse.
namespace ruko {

// An amount in kroner rounded to the nearest step of `stepOre` øre (25 or 100).
double RoundAmountToStep(double amount, int stepOre);

}  // namespace ruko
