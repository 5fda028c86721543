/*
 * Builds the message of a RangeError and turns any caught exception into the two lines a pupil is
 * shown. StoppedReason tests the exception against standard types from most to least particular
 * and returns the Danish text of the first one that matches.
 */
#include "model/range.h"

#include <new>
#include <system_error>

namespace ruko {

void throwRange(const char* what, long index, long lo, long hi) {
    // Example: throwRange("type", 21, 1, 20) gives "range error: type 21 outside 1..20".
    throw RangeError(std::string("range error: ") + what + " " + std::to_string(index) +
                     " outside " + std::to_string(lo) + ".." + std::to_string(hi));
}

std::array<Str, 2> StoppedMessage(const std::exception& ex) {
    return {W("Handlingen blev stoppet på grund af en fejl i programmet."), StoppedReason(ex)};
}

Str StoppedReason(const std::exception& ex) {
    // Most particular first: a RangeError is an out_of_range is a logic_error.
    if (dynamic_cast<const std::out_of_range*>(&ex)) return W("Et tal lå uden for sit område.");
    if (dynamic_cast<const std::invalid_argument*>(&ex)) return W("Et valg eller en værdi kunne ikke bruges.");
    if (dynamic_cast<const std::length_error*>(&ex)) return W("En tekst eller en liste blev for lang.");
    // This must follow the three tests above: out_of_range, invalid_argument and length_error all
    // derive from logic_error, and would otherwise all get this line.
    if (dynamic_cast<const std::logic_error*>(&ex)) return W("En del af programmet blev brugt forkert.");
    if (dynamic_cast<const std::bad_alloc*>(&ex)) return W("Der var ikke hukommelse nok.");
    if (dynamic_cast<const std::system_error*>(&ex))
        return W("Systemet afviste en handling, for eksempel at læse eller skrive en fil.");
    if (dynamic_cast<const std::range_error*>(&ex) || dynamic_cast<const std::overflow_error*>(&ex) ||
        dynamic_cast<const std::underflow_error*>(&ex))
        return W("En udregning gav et tal, programmet ikke kan rumme.");
    // Anything not derived from a type tested above ends here, including a plain std::exception.
    return W("Der skete en uventet fejl.");
}

}  // namespace ruko
