/*
 * Maps SpeedButton numbers 1..14 to ToolbarView's named buttons in member order. Slot 0 is
 * nullptr, and any k below 1 or above 14 throws a RangeError that names the button.
 */
#include "flow/window_view.h"

#include <iterator>
#include <string>

namespace ruko {

const ButtonView& ToolbarView::operator[](std::size_t k) const {
    const ButtonView* const all[] = {nullptr,       &print,          &heading,      &check,     &key,
                                     &newScreen,    &nextType,       &endTest,      &results,   &previousTestType,
                                     &nextTestType, &startFraction, &startOver,    &copy,      &previousType};
    if (k < 1 || k >= std::size(all)) throw RangeError("SpeedButton" + std::to_string(k) + " does not exist");
    return *all[k];
}

}  // namespace ruko
