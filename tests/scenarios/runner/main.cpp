// md-scenario [--keep] [--workdir DIR] FILE.scn...: runs each scenario headless on a fresh database.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/scenarios/runner/scenario.h"

int main(int argc, char** argv) {
    bool keep = false;
    std::filesystem::path workDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        else if (std::strcmp(argv[i], "--workdir") == 0 && i + 1 < argc) workDir = argv[++i];
        else files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: md-scenario [--keep] [--workdir DIR] FILE.scn...\n");
        return 2;
    }
    int failed = 0;
    for (const auto& f : files) {
        scn::Result r = scn::runScenario(f, workDir, keep);
        if (r.ok) {
            std::printf("PASS %s\n", f.c_str());
        } else {
            ++failed;
            std::printf("FAIL %s\n", f.c_str());
            for (const auto& m : r.failures) std::printf("  %s\n", m.c_str());
        }
        if (keep && !r.programDir.empty()) std::printf("  program directory: %s\n", r.programDir.c_str());
    }
    return failed ? 1 : 0;
}
