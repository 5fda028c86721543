// ruko-icon DIR SIZE...: writes the program icon as DIR/NxN/apps/dk.ruko.Ruko.png
// for each size, drawn by the same code as the window icon. Run by the build.
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "ui/program_icon.h"

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: ruko-icon DIR SIZE...\n");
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
