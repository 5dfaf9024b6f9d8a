// Random settings files to the INI reader and writer. The input is "section NUL key NUL value NUL file
// text" (missing parts are empty). Nothing crashes; the value's encoding reads back as the value; a write
// that reports success reads back as written and leaves the section's other key as it was.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/sys/ini.h"

namespace {

std::string_view nextPart(std::string_view& rest) {
    const size_t nul = rest.find('\0');
    std::string_view part = rest.substr(0, nul);
    rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    return part;
}

// In a folder of its own: a file name is looked up whatever its case, so a crowded folder slows each run.
struct ScratchFolder {
    std::string dir;
    ScratchFolder() {
        char name[] = "/tmp/md-ini-fuzz-XXXXXX";
        if (!::mkdtemp(name)) std::abort();
        dir = name;
    }
    ~ScratchFolder() { ::rmdir(dir.c_str()); }
};

const std::string& scratchFile() {
    static const ScratchFolder folder;
    static const std::string path = folder.dir + "/fuzz.ini";
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view section = nextPart(rest), key = nextPart(rest), value = nextPart(rest);
    const std::string_view text = rest;
    if (rt::decodeIniValue(rt::encodeIniValue(value)) != value) std::abort();

    const std::string& file = scratchFile();
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), f);  // an empty input has no data pointer
        std::fclose(f);
    } else {
        std::abort();
    }
    // A second key of the section, never the fuzzed one (keys are read trimmed and whatever their case).
    std::string named(key);
    named.erase(0, named.find_first_not_of(" \t"));
    named.erase(named.find_last_not_of(" \t") + 1);
    for (char& c : named) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const std::string other = named == "other" ? "other2" : "other";
    const std::string before = rt::profileString(file, section, other, "\x01none");
    (void)rt::profileInt(file, section, key, -7);
    if (rt::setProfileString(file, section, key, value) == 1) {
        if (rt::profileString(file, section, key, "\x01none") != value) std::abort();
        if (rt::profileString(file, section, other, "\x01none") != before) std::abort();
    }
    if (rt::removeProfileKey(file, section, key) == 1 &&
        rt::profileString(file, section, key, "\x01gone") != "\x01gone")
        std::abort();
    std::remove(file.c_str());
    return 0;
}
