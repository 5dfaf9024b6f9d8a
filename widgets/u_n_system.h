// Small system services behind object functions: a window by title, computer and user names, system
// directories, a window's title, memory figures, a sound and the print dialog. Keeps no state.
#pragma once

#include <functional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "widgets/s_printdlgattrib.h"

namespace widgets {

// The workstation's sound output: the number of output devices and playing a file (asynchronously). The
// front end installs it; without one there is no device.
struct SoundOutput {
    std::function<int()> deviceCount;
    std::function<void(const std::string&)> play;
};
void setSoundOutput(SoundOutput s);

class u_n_system : public rt::NonVisualObject {
public:
    u_n_system();

    // The handle of the open window with this title, 0 when none.
    unsigned long of_find_window(const std::string& title) const;
    std::string of_get_computername() const;
    // Memory figures in bytes, as the 32-bit fields of the memory record hold them (at most 4 GiB - 1).
    long long of_get_avail_pagefile() const;
    long long of_get_total_memory() const;
    std::string of_get_system_dir() const;
    std::string of_get_username() const;
    std::string of_get_windows_dir() const;
    // The title of the open window with this handle, "" when none or untitled.
    std::string of_get_window_text(unsigned long handle) const;
    // 1 when a sound device exists (the file plays, or fails to, on its own), -1 otherwise.
    int of_play_sound(const std::string& file) const;
    // -1 when the window is not open; else the print dialog's answer (PFC_PrintDlg).
    long of_print_dialog(s_printdlgattrib& attrib, rt::Window* w) const;
};

}  // namespace widgets
