/*
 * Answers small system questions from the runtime and /proc/meminfo, and passes sounds and print
 * dialogs on. Sound goes through one process-wide SoundOutput, shared by all u_n_system objects
 * and empty until the front end sets it.
 */
#include "widgets/u_n_system.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/sys/files.h"
#include "widgets/print_services.h"

namespace widgets {

namespace {

SoundOutput& sound() {
    static SoundOutput s;
    return s;
}

// A figure of /proc/meminfo in bytes, capped to what a 32-bit field holds; 0 when unreadable.
long long memInfo(const std::string& key) {
    std::ifstream f("/proc/meminfo");
    std::string line;
    while (std::getline(f, line)) {
        // The colon is part of the match, so a longer key with the same beginning is not taken.
        if (line.compare(0, key.size() + 1, key + ":") != 0) continue;
        std::istringstream in(line.substr(key.size() + 1));
        long long kb = 0;
        in >> kb;
        // The file counts in kB: 2048 becomes 2097152 bytes, while 8388608 (8 GiB) is cut to
        // 4294967295.
        return std::min(kb * 1024, 4294967295LL);
    }
    return 0;
}

}  // namespace

void setSoundOutput(SoundOutput s) { sound() = std::move(s); }

u_n_system::u_n_system() { declareClass("u_n_system"); }

unsigned long u_n_system::of_find_window(const std::string& title) const {
    rt::Window* w = rt::app().findWindowByTitle(title);
    // A window that is found but not open also gives 0.
    return w && w->isOpen() ? static_cast<unsigned long>(rt::handle(w)) : 0;
}

std::string u_n_system::of_get_computername() const { return rt::computerName(); }
// Free swap space stands in for the available page file.
long long u_n_system::of_get_avail_pagefile() const { return memInfo("SwapFree"); }
long long u_n_system::of_get_total_memory() const { return memInfo("MemTotal"); }
// No Windows or system directory exists here: the calls answer as a failed call does.
std::string u_n_system::of_get_system_dir() const { return {}; }
std::string u_n_system::of_get_windows_dir() const { return {}; }
std::string u_n_system::of_get_username() const { return rt::userName(); }

std::string u_n_system::of_get_window_text(unsigned long handle) const {
    if (handle == 0) return {};
    for (const auto& w : rt::app().openWindows())
        if (w && w->isValid() && static_cast<unsigned long>(rt::handle(w.get())) == handle) return w->title();
    return {};
}

int u_n_system::of_play_sound(const std::string& file) const {
    const SoundOutput& s = sound();
    // A missing deviceCount counts as no device. With a device, the result is 1 even if play is
    // not set.
    if (!s.deviceCount || s.deviceCount() <= 0) return -1;
    if (s.play) s.play(file);
    return 1;
}

long u_n_system::of_print_dialog(s_printdlgattrib& attrib, rt::Window* w) const {
    // The window is checked before its handle is read; 0 stands for a null, invalid or closed one.
    const long h = w && w->isValid() && w->isOpen() ? rt::handle(w) : 0;
    if (h == 0) return -1;
    return PFC_PrintDlg(static_cast<unsigned long>(h), attrib);
}

}  // namespace widgets
