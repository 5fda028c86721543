// ruko-icon DIR SIZE...: writes the program icon as DIR/NxN/apps/dk.ruko.Ruko.png
// for each size, drawn by the same code as the window icon. Run by the build.
// ruko-icon --source FILE SIZE...: writes FILE, a C++ source holding the icon's
// pixels at those sizes (BuiltInIconImage, ui/glyphs.h), for the program to
// show without decoding a picture at start-up.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/program_icon.h"

namespace {

int WriteSource(const QString& file, int count, char** sizes) {
    QByteArray text =
        "// Made by ruko-icon from data/icons/dk.ruko.Ruko.svg at build time.\n"
        "#include \"ui/glyphs.h\"\n\nnamespace ruko::ui {\n\nnamespace {\n";
    QByteArray cases;
    for (int i = 0; i < count; ++i) {
        const int size = std::atoi(sizes[i]);
        const QImage image = ruko::ui::ProgramIconImage(size);
        if (size < 1 || image.isNull()) {
            std::fprintf(stderr, "ruko-icon: no picture at size %s\n", sizes[i]);
            return 1;
        }
        text += "const unsigned int kIcon" + QByteArray::number(size) + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < size; ++x)
                text += ((x + y * size) % 8 ? " 0x" : "\n    0x") + QByteArray::number(line[x], 16) + ",";
        }
        text += "\n};\n";
        cases += "    case " + QByteArray::number(size) + ": return QImage(reinterpret_cast<const uchar*>(kIcon" +
                 QByteArray::number(size) + "), " + QByteArray::number(size) + ", " + QByteArray::number(size) +
                 ", QImage::Format_ARGB32_Premultiplied);\n";
    }
    text += "}  // namespace\n\nQImage BuiltInIconImage(int size) {\n    switch (size) {\n" + cases +
            "    default: return {};\n    }\n}\n\n}  // namespace ruko::ui\n";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) {
        std::fprintf(stderr, "ruko-icon: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 4 && std::strcmp(argv[1], "--source") == 0)
        return WriteSource(QString::fromLocal8Bit(argv[2]), argc - 3, argv + 3);
    if (argc < 3) {
        std::fprintf(stderr, "usage: ruko-icon DIR SIZE... | ruko-icon --source FILE SIZE...\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        const QString file = dir + QStringLiteral("/dk.ruko.Ruko.png");
        if (size < 1 || !QDir().mkpath(dir) || !ruko::ui::ProgramIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "ruko-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
