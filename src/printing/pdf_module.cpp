// The module ruko-opgaver loads for --pdf: Qt's application object and the
// painted pages live here, so the tool itself links no Qt at all.
#include "printing/pdf_module.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QGuiApplication>

#include "printing/page_painter.h"

namespace {

// QGuiApplication keeps argc and argv for its whole life.
int gArgc = 1;
char gName[] = "ruko-opgaver";
char* gArgv[] = {gName, nullptr};
std::unique_ptr<QGuiApplication> gApp;

int Start() {
    if (gApp) return 1;
    // The tool never needs a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes (no runtime folder, and the like) are not the tool's:
    // its standard error holds one line, and only when something failed.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "ruko-opgaver: %s\n", qPrintable(msg));
    });
    try {
        gApp = std::make_unique<QGuiApplication>(gArgc, gArgv);
    } catch (const std::exception&) {
        return 0;
    }
    return 1;
}

int LinesPerPage() { return ruko::printing::PdfLinesPerPage(); }

// The document's date as the PDF holds it, "YYYYMMDDHHMMSS" in UTC.
std::optional<std::string> PdfDate(std::int64_t seconds) {
    if (seconds < 0 || seconds > 253402300799) return std::nullopt;  // past 9999-12-31
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (gmtime_r(&t, &utc) == nullptr) return std::nullopt;
    char buf[16];
    if (std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &utc) != 14) return std::nullopt;
    return std::string(buf, 14);
}

// Qt writes the moment of writing as the creation date and offers no way to
// give another one. In UTC its entry is "/CreationDate (D:YYYYMMDDHHMMSSZ)",
// so the digits can be replaced in place and no offset in the file moves. Any
// other shape (another Qt) is a failure, not a PDF that differs run by run.
bool SetCreationDate(QByteArray& pdf, const std::string& date) {
    static constexpr std::string_view kKey = "/CreationDate (D:";
    const std::string_view bytes(pdf.constData(), static_cast<std::size_t>(pdf.size()));
    const std::size_t at = bytes.find(kKey);
    if (at == std::string_view::npos || bytes.find(kKey, at + 1) != std::string_view::npos) return false;
    const std::size_t digits = at + kKey.size();
    if (bytes.size() < digits + 16 || bytes.substr(digits + 14, 2) != "Z)") return false;
    for (std::size_t i = 0; i < 14; ++i)
        if (bytes[digits + i] < '0' || bytes[digits + i] > '9') return false;
    std::memcpy(pdf.data() + digits, date.data(), 14);
    return true;
}

// Qt reads the time zone from TZ each time it asks for local time.
class UtcForNow {
public:
    UtcForNow() {
        if (const char* tz = std::getenv("TZ")) old_ = tz;
        setenv("TZ", "UTC0", 1);
        tzset();
    }
    ~UtcForNow() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    UtcForNow(const UtcForNow&) = delete;
    UtcForNow& operator=(const UtcForNow&) = delete;

private:
    std::optional<std::string> old_;
};

int Render(const RukoPdfLine* lines, std::size_t count, int taskSheet, std::int64_t creationTime, char** pdf,
           std::size_t* size) {
    if (!gApp || pdf == nullptr || size == nullptr) return 0;
    try {
        ruko::StrList list;
        for (std::size_t i = 0; i < count; ++i) list.add(ruko::Str(std::string_view(lines[i].bytes, lines[i].size)));
        QByteArray bytes;
        if (creationTime >= 0) {
            const std::optional<std::string> date = PdfDate(creationTime);
            if (!date) return 0;
            {
                UtcForNow utc;
                bytes = ruko::printing::RenderPdf(list, taskSheet != 0);
            }
            if (!SetCreationDate(bytes, *date)) return 0;
        } else {
            bytes = ruko::printing::RenderPdf(list, taskSheet != 0);
        }
        char* out = static_cast<char*>(std::malloc(bytes.isEmpty() ? 1 : static_cast<std::size_t>(bytes.size())));
        if (out == nullptr) return 0;
        std::memcpy(out, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        *pdf = out;
        *size = static_cast<std::size_t>(bytes.size());
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void Release(char* pdf) { std::free(pdf); }

void Finish() { gApp.reset(); }

const RukoPdfModule kModule = {Start, LinesPerPage, Render, Release, Finish};

}  // namespace

extern "C" __attribute__((visibility("default"))) const RukoPdfModule* ruko_pdf_module_1(void) { return &kModule; }
