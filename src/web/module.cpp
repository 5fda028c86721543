// The browser's way into the core: a JavaScript class over one Session, and
// the task sheets. Every argument comes from JavaScript and may be anything,
// so each is checked here; a call that cannot be taken answers
// {"ok": false, "error": …} and changes nothing. Views are JSON text (see
// session/view_json.h), which a native run of the same calls writes byte
// for byte; the page parses it.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "typetable/all_types.h"
#include "output/printout.h"
#include "output/text_file.h"
#include "session/session.h"
#include "session/view_json.h"

using emscripten::val;

namespace ruko::web {

namespace {
// An integer argument: a JavaScript number with no fraction.
std::optional<int> IntOf(const val& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.as<double>();
    if (!std::isfinite(d) || d != std::floor(d) || d < -1e9 || d > 1e9) return std::nullopt;
    return static_cast<int>(d);
}

std::optional<std::string> StringOf(const val& v) {
    if (!v.isString()) return std::nullopt;
    return v.as<std::string>();
}

// Bytes of a Uint8Array, or the UTF-8 of a string.
std::optional<std::string> BytesOf(const val& v) {
    if (v.isString()) return v.as<std::string>();
    if (!v.instanceof(val::global("Uint8Array"))) return std::nullopt;
    const auto n = v["length"].as<std::size_t>();
    std::string out(n, '\0');
    val view(emscripten::typed_memory_view(n, reinterpret_cast<unsigned char*>(out.data())));
    view.call<void>("set", v);
    return out;
}

val Uint8ArrayOf(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
}

val Failed(const std::string& why) {
    val out = val::object();
    out.set("ok", false);
    out.set("error", why);
    return out;
}
}  // namespace

class WebSession {
public:
    // seed: a whole number from 0 to 2^53, a string of digits for any 64-bit
    // seed, or nothing for the clock.
    std::string start(val seed) {
        std::uint64_t s = RandomSource::clockSeed();
        if (seed.isNumber()) {
            const double d = seed.as<double>();
            if (!std::isfinite(d) || d < 0 || d != std::floor(d) || d > 9007199254740992.0)
                return Bad("seed: a whole number from 0 to 2^53 is needed");
            s = static_cast<std::uint64_t>(d);
        } else if (seed.isString()) {
            const std::string text = seed.as<std::string>();
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s);
            if (text.empty() || ec != std::errc() || end != text.data() + text.size())
                return Bad("seed: not a 64-bit whole number: \"" + text + "\"");
        } else if (!seed.isUndefined() && !seed.isNull()) {
            return Bad("seed: a number, a string of digits or nothing");
        }
        session_ = std::make_unique<Session>(s);
        return View({});
    }

    std::string view() { return session_ ? View({}) : NotStarted(); }
    std::string picture() const { return session_ ? PictureJson(*session_) : "[]"; }
    std::string rightAnswers() const { return session_ ? RightAnswersJson(*session_) : "[]"; }

    std::string training(val type) {
        return WithInt(type, "type", [this](int t) { return session_->Training(t); });
    }
    std::string openTestSelection() { return Call([this] { return session_->OpenTestSelection(); }); }
    std::string startTest(val types) {
        if (!session_) return NotStarted();
        std::vector<int> chosen;
        if (!TypesOf(types, chosen)) return Bad("types: an array of whole numbers is needed");
        return View(session_->StartTest(chosen));
    }
    std::string cancelTestSelection() { return Call([this] { return session_->CancelTestSelection(); }); }
    std::string printScreen() { return Call([this] { return session_->PrintScreen(); }); }
    std::string command(val name) {
        if (!session_) return NotStarted();
        const auto n = StringOf(name);
        if (!n) return Bad("command: a name is needed");
        return View(session_->Command(*n));
    }
    std::string answerQuestion(val yes) {
        if (!session_) return NotStarted();
        if (!yes.isTrue() && !yes.isFalse()) return Bad("answer: true or false is needed");
        return View(session_->AnswerQuestion(yes.isTrue()));
    }
    std::string setHeading(val text) {
        return WithString(text, "heading", [this](const std::string& t) { return session_->SetHeading(t); });
    }
    std::string closeDialog() { return Call([this] { return session_->CloseDialog(); }); }
    std::string boxText(val box, val text) {
        return WithIntString(box, text, [this](int b, const std::string& t) { return session_->BoxText(b, t); });
    }
    std::string boxEnter(val box) {
        return WithInt(box, "box", [this](int b) { return session_->BoxEnter(b); });
    }
    std::string boxClick(val box) {
        return WithInt(box, "box", [this](int b) { return session_->BoxClick(b); });
    }
    std::string fractionKey(val box, val key) {
        return WithIntString(box, key, [this](int b, const std::string& k) { return session_->FractionKey(b, k); });
    }
    std::string fractionText(val box, val text) {
        return WithIntString(box, text, [this](int b, const std::string& t) { return session_->FractionText(b, t); });
    }
    std::string pictureClick(val x, val y) {
        if (!session_) return NotStarted();
        const auto px = IntOf(x), py = IntOf(y);
        if (!px || !py) return Bad("click: two whole numbers are needed");
        return View(session_->PictureClick(*px, *py));
    }

    std::string setArea(val width, val height) {
        if (!session_) return NotStarted();
        const auto w = IntOf(width), h = IntOf(height);
        if (!w || !h) return Bad("area: two whole numbers are needed");
        return View(session_->SetArea(*w, *h));
    }
    std::string zoom(val how) {
        return WithString(how, "zoom", [this](const std::string& h) { return session_->Zoom(h); });
    }

    // The ended test's result file: {ok, error, fileName, bytes}, the bytes
    // those of the file (UTF-8 text) as a Uint8Array; the error in Danish.
    val resultFile() const {
        if (!session_) return Failed("start the session first");
        ResultFileOut file;
        const Outcome made = session_->ResultFile(file);
        if (!made.ok()) return Failed(made.error);
        val out = val::object();
        out.set("ok", true);
        out.set("error", std::string());
        out.set("fileName", file.fileName);
        out.set("bytes", Uint8ArrayOf(file.text));
        return out;
    }

    // Printed lines (UTF-8, one per "\n") laid out on A4 pages as the
    // desktop's PDF pages are: the print view's pages.
    std::string printPages(val text, val taskSheet) const {
        const auto t = StringOf(text);
        if (!t || (!taskSheet.isTrue() && !taskSheet.isFalse())) return "null";
        return PrintPagesJson(LinesOf(fromUtf8(*t)), taskSheet.isTrue());
    }

    // What the task set's name box keeps of a text: on paper any character of
    // the code page, for files only what a file name takes. As the desktop's
    // box filters each key, so the page filters each change, however it came.
    std::string sheetName(val text, val toPaper) const {
        const auto t = StringOf(text);
        if (!t) return std::string();
        std::string bytes = fromUtf8(*t);
        std::erase_if(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
        const Str name(bytes);
        return toUtf8((toPaper.isTrue() ? name : FileNamePart(name)).bytes());
    }

    // "Print opgaver": {types, name, copies, answerKey, toPaper, linesPerPage,
    // text}. Only what the order asks for is made into JavaScript values:
    // paper, the pages' text for the print view; files, the bytes "Print til
    // fil" writes (Windows-1252, CR LF) and their names; text, the sheets and
    // keys as a terminal shows them (what ruko-opgaver writes).
    val sheets(val order) {
        if (!session_) return Failed("start the session first");
        if (order.isNull() || order.typeOf().as<std::string>() != "object") return Failed("sheets: an object with types, name … is needed");
        std::vector<int> types;
        if (!TypesOf(order["types"], types)) return Failed("types: an array of whole numbers is needed");
        std::string name;
        if (!order["name"].isUndefined()) {
            const auto bytes = BytesOf(order["name"]);
            if (!bytes) return Failed("name: a string or a Uint8Array of UTF-8 is needed");
            name = *bytes;
        }
        int copies = 1, linesPerPage = 60;
        if (!order["copies"].isUndefined()) {
            const auto c = IntOf(order["copies"]);
            if (!c) return Failed("copies: a whole number is needed");
            copies = *c;
        }
        if (!order["linesPerPage"].isUndefined()) {
            const auto l = IntOf(order["linesPerPage"]);
            if (!l) return Failed("linesPerPage: a whole number is needed");
            linesPerPage = *l;
        }
        const bool answerKey = order["answerKey"].isUndefined() || order["answerKey"].isTrue();
        const bool toPaper = order["toPaper"].isTrue();
        const bool asText = order["text"].isTrue();
        SheetOutput out;
        const Outcome done = session_->Sheets(types, name, copies, answerKey, toPaper, linesPerPage, out);
        if (!done.ok()) return Failed(done.error);
        val result = val::object();
        result.set("ok", true);
        result.set("error", std::string());
        if (toPaper) {
            result.set("printText", toUtf8(out.printText));
        } else if (asText) {
            result.set("sheetText", toUtf8(out.sheetText));
            result.set("keyText", toUtf8(out.keyText));
        } else {
            result.set("sheetFile", Uint8ArrayOf(CrLf(out.sheetText)));
            result.set("keyFile", Uint8ArrayOf(CrLf(out.keyText)));
            result.set("sheetFileName", toUtf8(out.sheetFileName));
            result.set("keyFileName", toUtf8(out.keyFileName));
        }
        return result;
    }

private:
    std::string View(const Outcome& o) { return ViewJson(*session_, o); }
    std::string Bad(const std::string& why) { return session_ ? View(Outcome{why}) : OutcomeJson(Outcome{why}); }
    std::string NotStarted() const { return OutcomeJson(Outcome{"start the session first"}); }

    template <class F>
    std::string Call(F f) {
        if (!session_) return NotStarted();
        return View(f());
    }
    template <class F>
    std::string WithInt(const val& v, const char* what, F f) {
        if (!session_) return NotStarted();
        const auto n = IntOf(v);
        if (!n) return Bad(std::string(what) + ": a whole number is needed");
        return View(f(*n));
    }
    template <class F>
    std::string WithString(const val& v, const char* what, F f) {
        if (!session_) return NotStarted();
        const auto s = StringOf(v);
        if (!s) return Bad(std::string(what) + ": a string is needed");
        return View(f(*s));
    }
    template <class F>
    std::string WithIntString(const val& n, const val& s, F f) {
        if (!session_) return NotStarted();
        const auto i = IntOf(n);
        const auto t = StringOf(s);
        if (!i) return Bad("box: a whole number is needed");
        if (!t) return Bad("a string is needed");
        return View(f(*i, *t));
    }
    static bool TypesOf(const val& v, std::vector<int>& out) {
        if (!val::global("Array").call<bool>("isArray", v)) return false;
        const auto n = v["length"].as<std::size_t>();
        if (n > 1000) return false;
        for (std::size_t i = 0; i < n; ++i) {
            const auto t = IntOf(v[i]);
            if (!t) return false;
            out.push_back(*t);
        }
        return true;
    }

    std::unique_ptr<Session> session_;
};

// The training menu's and the type choices' names, "Hele tal" … "Reducer".
std::string typeNames() {
    std::string out = "[";
    for (int k = 1; k <= kTypeCount; ++k) {
        if (k > 1) out += ',';
        out += '"' + toUtf8(TaskTypeNames(k).bytes()) + '"';
    }
    return out + "]";
}

// "Version 290306", as the About box shows it.
std::string versionText() { return toUtf8(ProgramVersionText().bytes()); }

}  // namespace ruko::web

EMSCRIPTEN_BINDINGS(ruko) {
    emscripten::function("typeNames", &ruko::web::typeNames);
    emscripten::function("versionText", &ruko::web::versionText);
    using ruko::web::WebSession;
    emscripten::class_<WebSession>("Session")
        .constructor<>()
        .function("start", &WebSession::start)
        .function("view", &WebSession::view)
        .function("picture", &WebSession::picture)
        .function("rightAnswers", &WebSession::rightAnswers)
        .function("training", &WebSession::training)
        .function("openTestSelection", &WebSession::openTestSelection)
        .function("startTest", &WebSession::startTest)
        .function("cancelTestSelection", &WebSession::cancelTestSelection)
        .function("printScreen", &WebSession::printScreen)
        .function("command", &WebSession::command)
        .function("answerQuestion", &WebSession::answerQuestion)
        .function("setHeading", &WebSession::setHeading)
        .function("closeDialog", &WebSession::closeDialog)
        .function("boxText", &WebSession::boxText)
        .function("boxEnter", &WebSession::boxEnter)
        .function("boxClick", &WebSession::boxClick)
        .function("fractionKey", &WebSession::fractionKey)
        .function("fractionText", &WebSession::fractionText)
        .function("pictureClick", &WebSession::pictureClick)
        .function("setArea", &WebSession::setArea)
        .function("zoom", &WebSession::zoom)
        .function("printPages", &WebSession::printPages)
        .function("sheetName", &WebSession::sheetName)
        .function("sheets", &WebSession::sheets)
        .function("resultFile", &WebSession::resultFile);
}
