#pragma once
#if !__has_include("flow/reminder_layout.h")
#error "flow/reminder_layout.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// The fraction editor's reminder note at the picture's design size: where it
// sits over the picture, how big it is and where its four labels go. Every
// front-end scales it with the picture's placement.
#include <array>

#include "flow/picture_zoom.h"

namespace ruko {

// The note sits over the picture's top right, beside the tasks.
inline constexpr PicturePoint kReminderAt{481, 24};
inline constexpr int kReminderWidth = 203;
inline constexpr int kReminderHeight = 128;

struct ReminderLabelLayout {
    PictureRect rect;  // within the note
    int pixels = 0;    // the font's pixel size
    bool bold = false;
    bool alignRight = false;
};

// The whole number, the numerator, the denominator and the bar ("—"), in the
// order of ReminderView's labels. The whole number ends beside the bar; two
// digits fit.
inline constexpr std::array<ReminderLabelLayout, 4> kReminderLabels = {{
    {{0, 16, 110, 72}, 64, false, true},
    {{120, 8, 40, 41}, 35, true, false},
    {{120, 56, 40, 41}, 35, true, false},
    {{120, 21, 48, 55}, 48, false, false},
}};

}  // namespace ruko
