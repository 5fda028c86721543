// The teacher's class page's way into the core: the class table of the
// pupils' result files, as JSON for the page and as the bytes of the CSV
// file. A module of its own, so that a pupil's page never loads it. Every
// argument comes from JavaScript and may be anything: what is no array of
// files is answered {"ok": false, "error": …}, never thrown.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "results/class_table.h"

using emscripten::val;

namespace ruko::web {

namespace {
val Uint8ArrayOf(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
}

std::string BytesOfArray(const val& v) {
    const auto n = v["length"].as<std::size_t>();
    std::string out(n, '\0');
    val view(emscripten::typed_memory_view(n, reinterpret_cast<unsigned char*>(out.data())));
    view.call<void>("set", v);
    return out;
}

val Failed(const std::string& why) {
    val out = val::object();
    out.set("ok", false);
    out.set("error", why);
    return out;
}

std::string FailedJson(const std::string& why) {
    std::string j = "{\"ok\":false,\"error\":\"";
    for (char c : why) j += c == '"' ? '\'' : c;  // FilesOf's reasons hold no other character JSON escapes
    return j + "\"}";
}

// More than any result file holds: the core refuses a file larger than its
// own, far smaller limit as too large, so a film chosen by mistake is read
// no further than this.
constexpr std::size_t kResultReadLimit = (1u << 20) + 1;

// The teacher's files: an array of {name, bytes}, bytes a Uint8Array or a
// binary string (one character per byte, as FileReader's readAsBinaryString
// gives).
std::optional<std::vector<ResultInput>> FilesOf(const val& files, std::string& why) {
    if (!val::global("Array").call<bool>("isArray", files)) {
        why = "files: an array of {name, bytes} is needed";
        return std::nullopt;
    }
    const auto n = files["length"].as<std::size_t>();
    if (n > 10000) {
        why = "files: at most 10000";
        return std::nullopt;
    }
    std::vector<ResultInput> out;
    for (std::size_t i = 0; i < n; ++i) {
        const val f = files[i];
        const std::string at = "files[" + std::to_string(i) + "]";
        if (f.isNull() || f.typeOf().as<std::string>() != "object" || !f["name"].isString()) {
            why = at + ": an object with a name (a string) and bytes is needed";
            return std::nullopt;
        }
        ResultInput input{f["name"].as<std::string>(), {}};
        val bytes = f["bytes"];
        if (bytes.instanceof(val::global("Uint8Array"))) {
            if (bytes["length"].as<std::size_t>() > kResultReadLimit) bytes = bytes.call<val>("subarray", 0, kResultReadLimit);
            input.bytes = BytesOfArray(bytes);
        } else if (bytes.isString()) {
            if (bytes["length"].as<std::size_t>() > kResultReadLimit) bytes = bytes.call<val>("slice", 0, kResultReadLimit);
            // Embind hands the string over as UTF-8; each character is a byte.
            const std::string utf8 = bytes.as<std::string>();
            for (std::size_t k = 0; k < utf8.size(); ++k) {
                const auto b = static_cast<unsigned char>(utf8[k]);
                if (b < 0x80) input.bytes += static_cast<char>(b);
                else if ((b == 0xC2 || b == 0xC3) && k + 1 < utf8.size()) {
                    input.bytes += static_cast<char>(((b & 0x03) << 6) | (static_cast<unsigned char>(utf8[++k]) & 0x3F));
                } else {
                    why = at + ".bytes: a binary string holds only characters up to U+00FF";
                    return std::nullopt;
                }
            }
        } else {
            why = at + ".bytes: a Uint8Array or a binary string is needed";
            return std::nullopt;
        }
        out.push_back(std::move(input));
    }
    return out;
}

}  // namespace

// The class page's table of the files (results/class_table.h's JSON), or
// {"ok": false, "error": …} for an argument that is no array of files.
std::string classTable(val files) {
    std::string why;
    const auto inputs = FilesOf(files, why);
    if (!inputs) return FailedJson(why);
    return ClassTableJson(BuildClassTable(*inputs));
}

// The same table as the bytes of klasseoversigt.csv, or {ok: false, error}.
val classTableCsv(val files) {
    std::string why;
    const auto inputs = FilesOf(files, why);
    if (!inputs) return Failed(why);
    return Uint8ArrayOf(ClassTableCsv(BuildClassTable(*inputs)));
}

}  // namespace ruko::web

EMSCRIPTEN_BINDINGS(ruko_class) {
    emscripten::function("classTable", &ruko::web::classTable);
    emscripten::function("classTableCsv", &ruko::web::classTableCsv);
}
