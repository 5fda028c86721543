// Writes a class's result files for the tool's tests and its timing: pupils x
// tests files with seeded marks, as pupils' machines would save them.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "output/text_file.h"
#include "results/result_file.h"
#include "typetable/all_types.h"

// Writes PUPILS × TESTS result files into FOLDER, seeded by SEED so each run with the same
// arguments gives the same marks, and returns 2 on a wrong argument count or 1 when a write fails.
// Each record names the pupil from eight first names plus the number p+1. A random third of the
// types is skipped, but the last type is kept when none came before, so no record is empty. Each
// task's mark is drawn from "10-1", so '1' comes half the time. Pupil 2's third test goes to
// RES_2_3.txt.
int main(int argc, char** argv) {
    using namespace ruko;
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_results FOLDER PUPILS TESTS SEED\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int pupils = std::atoi(argv[2]), tests = std::atoi(argv[3]);
    std::mt19937 random(static_cast<unsigned>(std::atoi(argv[4])));
    const char* first[] = {"Anne", "Åse", "Søren", "Bo", "Ølstykke-Mia", "Zoe", "Æbbe", "Ib"};
    for (int p = 0; p < pupils; ++p)
        for (int t = 0; t < tests; ++t) {
            TestRecord r{W(first[p % 8]) + " " + std::to_string(p + 1), {2026, 11, 1 + t % 28, 8 + t / 28, p % 60, 0},
                         "1.0", {}};
            for (int type = 1; type <= kTypeCount; ++type) {
                if (random() % 3 == 0 && !(type == kTypeCount && r.types.empty())) continue;
                TypeMarks m{type, {}};
                for (int k = 0; k < TasksPerScreen(type); ++k) m.marks += "10-1"[random() % 4];
                r.types.push_back(m);
            }
            const std::string path = folder + "/RES_" +
                                     std::to_string(p + 1) + "_" + std::to_string(t + 1) + ".txt";
            if (!WriteFileAtomically(path, ResultFileText(r)).ok()) return 1;
        }
    return 0;
}
