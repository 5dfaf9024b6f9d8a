// md-scenario [--model|--desktop] [--keep] [--workdir DIR] FILE.scn...: runs each scenario on a fresh database,
// through the Qt front end on the offscreen platform (with --desktop on an X server and window manager of its
// own, the input going through the X server; with --model straight on the program's objects).
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/scenarios/runner/desktop.h"
#include "tests/scenarios/runner/scenario.h"

int main(int argc, char** argv) {
    bool keep = false, desktop = false;
    scn::Mode mode = scn::Mode::Qt;
    std::filesystem::path workDir;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0) keep = true;
        else if (std::strcmp(argv[i], "--model") == 0) mode = scn::Mode::Model;
        else if (std::strcmp(argv[i], "--desktop") == 0) desktop = true;
        else if (std::strcmp(argv[i], "--workdir") == 0 && i + 1 < argc) workDir = argv[++i];
        else files.emplace_back(argv[i]);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: md-scenario [--model|--desktop] [--keep] [--workdir DIR] FILE.scn...\n");
        return 2;
    }
    // No screen is needed: the windows draw offscreen (a display given by QT_QPA_PLATFORM shows them).
    std::unique_ptr<scn::Desktop> screen;
    if (desktop && mode == scn::Mode::Qt) {
        std::string error;
        screen = scn::Desktop::start(error);
        if (!screen) {
            std::fprintf(stderr, "md-scenario --desktop: %s\n", error.c_str());
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    std::unique_ptr<QApplication> qapp;
    if (mode == scn::Mode::Qt) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qapp = std::make_unique<QApplication>(argc, argv);
    }
    int failed = 0;
    for (const auto& f : files) {
        scn::Result r = scn::runScenario(f, workDir, keep, mode);
        if (r.ok) {
            std::printf("PASS %s\n", f.c_str());
        } else {
            ++failed;
            std::printf("FAIL %s\n", f.c_str());
            for (const auto& m : r.failures) std::printf("  %s\n", m.c_str());
        }
        if (keep && !r.programDir.empty()) std::printf("  program directory: %s\n", r.programDir.c_str());
        std::fflush(stdout);
    }
    // Qt lets go of the X server before the server ends.
    qapp.reset();
    screen.reset();
    return failed ? 1 : 0;
}
