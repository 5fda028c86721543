#pragma once
// Helpers for tests that drive one task type through the engine.
#include "engine/engine.h"

namespace ruko::testing {

// Puts the engine in training order with `type` on screen and every archive fresh.
inline void StartType(Engine& e, int type) {
    e.ResetArchive();
    e.TypeCount = 20;
    for (int i = 1; i <= 20; ++i) e.TypeSequence[i] = i;
    e.CurrentPos = type;
}

// Sets up and generates one fresh screen of `type`, rendered as text.
inline void RenderFresh(Engine& e, int type) {
    StartType(e, type);
    e.RenderForPrint();
    e.SetUpScreen();
    e.RenderScreen();
}

// Sets up, generates and draws one fresh screen of `type` on `canvas`.
inline void DrawFresh(Engine& e, Canvas& canvas, int type) {
    e.TargetCanvas = &canvas;
    StartType(e, type);
    e.SetUpScreen();
    e.RenderScreen();
}

// Leaves `type` and comes back to it as a test does: the archive is no longer
// fresh, the live answers are gone, and the numbers come back from the archive
// before the return set-up and the rendering.
inline void ComeBack(Engine& e, int type) {
    e.TypeArchives[type].Fresh = 0;
    e.AnswerSlots = AnswerSlotArray{};
    e.TaskSetups = e.TypeArchives[type].Numbers;
    e.SetUpReturnScreen();
    e.RenderScreen();
}

}  // namespace ruko::testing
