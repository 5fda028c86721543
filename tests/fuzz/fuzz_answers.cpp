// Fuzz target over what a pupil or a teacher can type: the answer-box key
// filter and the box's own check, storing, normalising and judging a text
// answer, reading a type-3 amount, and the options of ruko-opgaver.
//
// Input layout: byte 0 picks the type, byte 1 the box and what the rest is;
// the rest is keys, a whole text, or NUL-separated command-line arguments.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/options.h"
#include "engine/engine.h"
#include "engine/task_type.h"
#include "flow/answers.h"
#include "tasktypes/whole_numbers.h"
#include "typetable/all_types.h"

using namespace ruko;

namespace {

// A broken invariant is a crash, so both libFuzzer and the seeded driver report it.
void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
        std::abort();
    }
}

// The engine is made once: a screen of each text type is set up on demand.
Engine& SharedEngine() {
    static Engine e(AllTaskTypes(), 1);
    return e;
}

void ShowType(Engine& e, int type) {
    e.ResetArchive();
    e.TypeCount = kTypeCount;
    for (int i = 1; i <= kTypeCount; ++i) e.TypeSequence[i] = i;
    e.CurrentPos = type;
    e.RenderForPrint();
    e.SetUpScreen();
    e.RenderScreen();
}

void KeysIntoABox(int type, int box, const std::string& keys) {
    std::string text;
    for (char k : keys) {
        const char in = FilterAnswerKey(*AllTaskTypes()[type], box, k);
        if (in == 8) {
            if (!text.empty()) text.pop_back();
        } else if (in != 0) {
            Require(in != ',', "a comma passed the key filter");
            text += in;
        }
    }
    // What keys can build, the box itself must accept unchanged.
    const auto held = FilterAnswerText(*AllTaskTypes()[type], box, Str(text));
    Require(held && held->bytes() == Str(text).bytes(), "the box refuses what the keys typed");
}

void WholeText(Engine& e, int type, int box, const std::string& raw) {
    const Str text(raw);
    if (const auto held = FilterAnswerText(*AllTaskTypes()[type], box, text)) {
        // Accepting twice changes nothing: the box's check is a fixed point.
        const auto again = FilterAnswerText(*AllTaskTypes()[type], box, *held);
        Require(again && *again == *held, "the box's check is not stable");
        Require(held->bytes().find(',') == std::string::npos, "a comma stayed in a box");
    }
    const Str n = NormaliseAnswer(text);
    Require(NormaliseAnswer(n) == n, "normalising twice changes the text");
    double v = 0;
    if (IsNumeric(text, &v)) Require(std::isfinite(v), "a numeric text read as infinite");

    if (IsFractionType(type)) return;
    ShowType(e, type);
    const int tasks = TasksPerScreen(type);
    const int t = 1 + box % tasks;
    StoreAnswer(e, t, text);
    Require(std::isfinite(e.AnswerSlots[t].EnteredValue), "EnteredValue is not finite");
    const CheckResult r = CheckAnswer(e, t);
    Require(r.valueCorrect == r.formCorrect && !r.partMissing, "a text answer judged in parts");
    ScoreScreen(e);
}

void Amount(const std::string& raw) {
    const auto ore = ReadAmountInOre(raw);
    if (!ore) return;
    Require(*ore >= 0, "a negative amount");
    // Written back in the pupil's plain form, the amount reads the same.
    const std::string back = std::to_string(*ore / 100) + " kr " + std::to_string(*ore % 100) + " \xF8re";
    const auto again = ReadAmountInOre(back);
    Require(again && *again == *ore, "an amount does not read back");
}

void Options(const std::string& raw) {
    std::vector<std::string> args;
    std::string cur;
    for (char c : raw) {
        if (c == '\0') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    args.push_back(cur);
    try {
        const cli::Options o = cli::ParseOptions(args);
        for (std::size_t i = 0; i < o.types.size(); ++i) {
            Require(o.types[i] >= 1 && o.types[i] <= kTypeCount, "a type out of range");
            Require(i == 0 || o.types[i - 1] < o.types[i], "types not ascending");
        }
        Require(o.copies >= 1 && o.copies <= 1000, "copies out of range");
        for (unsigned char c : o.name) Require(c >= 0x20 && c != 0x7F, "a control character in the name");
    } catch (const std::invalid_argument&) {
        // refused with a reason: what the tool prints
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int type = 1 + data[0] % kTypeCount;
    const int box = 1 + data[1] % 4;
    const std::string rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    switch ((data[1] >> 2) % 4) {
        case 0: KeysIntoABox(type, box, rest); break;
        case 1: WholeText(SharedEngine(), type, box, rest); break;
        case 2: Amount(rest); break;
        default: Options(rest); break;
    }
    return 0;
}
