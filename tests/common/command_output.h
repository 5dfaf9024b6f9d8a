// What a shell command writes on its standard output (the PDF tools reading back a printed file).
#pragma once

#include <cstdio>
#include <string>

namespace testcmd {

inline std::string output(const std::string& cmd) {
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

}  // namespace testcmd
