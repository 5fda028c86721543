#pragma once
#if !__has_include("results/result_file.h")
#error "results/result_file.h is ruko_results's: the target including it does not link ruko_results"
#endif
// A pupil's ended test as a small file handed in to the teacher: readable by a
// person, read back by the class table. UTF-8, one "Key: value" per line, and
// a checksum line over the rest that tells a damaged or edited file from a
// sound one. The checksum is no seal: anyone can compute it again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "model/text.h"

namespace ruko {

// A moment on the pupil's clock, as the pupil's machine shows it.
struct LocalTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    friend auto operator<=>(const LocalTime&, const LocalTime&) = default;
};
// Seconds since 1970 (UTC) in the machine's time zone.
LocalTime LocalTimeOf(std::int64_t secondsSinceEpoch);
// "2026-12-17 09:05:03" and "2026-12-17".
std::string TimeText(const LocalTime& t);
std::string DateText(const LocalTime& t);

// What the result list counts: '1' right, '0' wrong, '-' skipped.
struct MarkCounts {
    int right = 0, wrong = 0, skipped = 0;
    int total() const { return right + wrong + skipped; }
    friend bool operator==(const MarkCounts&, const MarkCounts&) = default;
};
MarkCounts CountMarks(std::string_view marks);

struct TypeMarks {
    int type = 1;
    std::string marks;  // one of '1', '0', '-' per task of the type
    friend bool operator==(const TypeMarks&, const TypeMarks&) = default;
};

// One ended test.
struct TestRecord {
    Str name;                      // Windows-1252, as typed in the heading dialog
    LocalTime ended;               // when the test was ended
    std::string version;           // the program's version, e.g. "1.0"
    std::vector<TypeMarks> types;  // in test order
    MarkCounts totals() const;
    // The marks of a type the test had, or nullptr.
    const TypeMarks* marksOf(int type) const;
    friend bool operator==(const TestRecord&, const TestRecord&) = default;
};

// A name that names a pupil: something besides blanks and control
// characters. A result file is saved and read only with one, or the teacher
// could not tell whose it is.
bool NamesAPupil(const Str& name);
// What the pupil is told who gives the name dialog's "OK" with no name in it.
inline constexpr const char* kNameFirstUtf8 = "Skriv dit navn, før du gemmer resultatet.";

// The ended test in the engine, with the marks its result list shows.
TestRecord RecordOfTest(const Engine& e, const Str& name, const LocalTime& ended, std::string version);

// An ended test as the file a pupil hands in to the teacher.
struct ResultFileOut {
    std::string fileName;  // UTF-8, "RES_<name>_<date>.txt"
    std::string text;      // the file's bytes: UTF-8 text, CR LF
};
// The file of the test the engine holds as ended, under the heading as the
// pupil's name, ended at endedAt (seconds since 1970, ExerciseFlow::TestEndedAt).
// Both front-ends hand the pupil exactly this.
ResultFileOut ResultFileOfTest(const Engine& e, std::int64_t endedAt, std::string version);

// The newest layout of the file this program writes and reads.
inline constexpr int kResultFormat = 1;

// The file's text (UTF-8, lines ended by CR LF, the checksum last).
std::string ResultFileText(const TestRecord& record);
// "RES_<name>_<date>.txt": of the name only what a file name can hold, as
// "Print til fil" keeps it (and no backslash, which Windows reads as a folder);
// "RES_elev_<date>.txt" when nothing of it is left.
std::string ResultFileName(const Str& name, const LocalTime& ended);

// A result file of twenty types and the longest name is under 2 KB; a file
// many times that size was chosen by mistake. Whoever reads files for
// ReadResultFile need read no more than one byte past this to let it say so.
inline constexpr std::size_t kMaxResultFileBytes = 64 * 1024;

// A file read back: the record, or why it is not one, in Danish.
struct ReadResult {
    std::optional<TestRecord> record;
    Str problem;  // empty when record holds a value
};
// Takes CR LF or LF line ends and a leading byte-order mark, which editors and
// learning platforms add; anything else that differs from what was written is
// a damaged file.
ReadResult ReadResultFile(std::string_view bytes);

}  // namespace ruko
