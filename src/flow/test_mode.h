#pragma once
#if !__has_include("flow/test_mode.h")
#error "flow/test_mode.h is ruko_flow's: the target including it does not link ruko_flow"
#endif
// The test's own logic: which types the pupil chose, and the scored result list.
#include <array>
#include <vector>

#include "engine/engine.h"

namespace ruko {

// One tick per type in the test selection; they stay as they are from one
// opening of the selection to the next.
class TestSelection {
public:
    bool ticked(int type) const { return ticks_[Index(type)]; }
    void setTicked(int type, bool on) { ticks_[Index(type)] = on; }
    // "Alle opgavetyper": every type ticked, and the test order 1..kTypeCount written.
    void TickAll(Engine& e);
    // "OK": the ticked types in ascending order into TypeSequence and their
    // number into TypeCount. False when none is ticked: the pupil is told
    // "Udvælg mindst en opgavetype" and the selection stays open.
    bool Ok(Engine& e) const;
    // "Fortryd", or closing the selection any other way: no test.
    void Cancel(Engine& e) const;

private:
    static std::size_t Index(int type);
    std::array<bool, kTypeCount> ticks_{};
};

// A task's result as the result list prints it: '1' right, '0' wrong, '-' skipped.
char ResultMark(TaskResult r);

// The lines of the result list: one line per tested type with its marks
// (ResultMark), then the totals.
std::vector<Str> BuildResultList(const Engine& e);

}  // namespace ruko
