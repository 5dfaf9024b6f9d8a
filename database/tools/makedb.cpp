// mealdesk-makedb [--demo] <path>: creates a new restaurant database file (never overwrites one).
#include <cstdio>
#include <cstring>
#include <string>

#include "database/database.h"

// Reads the arguments, has createDatabase make the file and reports by exit code: 0 made, 1
// creation failed with the reason on stderr, 2 wrong usage.
int main(int argc, char** argv) {
    bool demo = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0) {
            demo = true;
        } else if (argv[i][0] == '-' || !path.empty()) {
            // An unknown option or a second path empties `path`, so both end in the usage message
            // below.
            path.clear();
            break;
        } else {
            path = argv[i];
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: mealdesk-makedb [--demo] <path>\n");
        return 2;
    }
    std::string error;
    if (!db::createDatabase(path, demo, &error)) {
        std::fprintf(stderr, "mealdesk-makedb: %s\n", error.c_str());
        return 1;
    }
    std::printf("created %s%s\n", path.c_str(), demo ? " with the demo data" : "");
    return 0;
}
