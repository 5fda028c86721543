#pragma once
// The keyboard as the exercise window hands it to the fraction editor: each
// key goes to the box with the focus, and the focus moves whenever the editor
// asks anew.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "fractions/fraction_editor.h"

namespace ruko::testing {

struct EditorKeyboard {
    // Digits as themselves, "b" starts a fraction, "\r" is Enter.
    void keys(FractionEditor& ed, std::string_view s) {
        for (char k : s) {
            ASSERT_GE(focus, 1) << "no editor box has the focus";
            const std::string text = ed.view().boxes[static_cast<std::size_t>(focus - 1)].text.bytes();
            if (ed.KeyPress(focus, k)) ed.TextChanged(focus, text + k);
            follow(ed);
        }
    }
    void follow(const FractionEditor& ed) {
        const FractionEditorView& v = ed.view();
        if (v.focusSerial != serial) {
            serial = v.focusSerial;
            focus = v.focus;
        }
    }

    int focus = 0;
    unsigned serial = 0;
};

}  // namespace ruko::testing
