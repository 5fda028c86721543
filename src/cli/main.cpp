// ruko-opgaver: task sheets and answer keys without the window, written
// exactly as the program's "Print til fil" writes them.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/options.h"
#include "engine/engine.h"
#include "output/task_sheet.h"
#include "output/text_file.h"

int main(int argc, char** argv) {
    using namespace ruko;
    cli::Options opt;
    try {
        opt = cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s (see --help)\n", ex.what());
        return 2;
    }
    if (opt.help) {
        std::fputs(cli::kUsage, stdout);
        return 0;
    }
    try {
        Engine engine(opt.seed ? *opt.seed : RandomSource::clockSeed());
        StrList sheets;
        StrList keys;
        TaskSheetRequest req;
        req.types = opt.types;
        req.name = Str(fromUtf8(opt.nameUtf8));
        req.toPaper = false;
        for (int k = 0; k < opt.copies; ++k) {
            BuildTaskSheet(engine, req);
            sheets.addAll(engine.SheetLines);
            keys.addAll(engine.AnswerKeyLines);
        }

        std::vector<FileContent> files;
        std::string toStdout;
        if (!opt.sheetFile.empty()) files.push_back({opt.sheetFile, JoinCrLf(sheets)});
        else toStdout += JoinLfUtf8(sheets);
        if (opt.facit) {
            if (!opt.facitFile.empty()) files.push_back({opt.facitFile, JoinCrLf(keys)});
            else toStdout += JoinLfUtf8(keys);
        }
        if (!files.empty()) {
            std::string why = WriteFilesAtomically(files);
            if (!why.empty()) {
                std::fprintf(stderr, "ruko-opgaver: cannot write %s\n", why.c_str());
                return 2;
            }
        }
        std::fwrite(toStdout.data(), 1, toStdout.size(), stdout);
        if (std::fflush(stdout) != 0) return 1;
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "ruko-opgaver: %s\n", ex.what());
        return 1;
    }
    return 0;
}
