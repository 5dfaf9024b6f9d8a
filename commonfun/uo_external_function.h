// The box of system functions any window or function creates when it needs something of the workstation:
// the program's own file and folder, the single-instance test, system folders, folders and volumes, file
// tests, attributes, copies, moves, renames and deletions with or without protection, host addresses, ping,
// sound, names, memory, system colours, the clock and centring a window.
//
// Paths. Both separators are accepted ("\" is the program's way of writing them); results use "/". An
// absolute path is a host path starting with "/", or a drive path "C:\..." (drive C is the root file
// system, so "C:\a\x.txt" is "/a/x.txt"). Relative paths, network paths ("\\server\...") and other drive
// letters count as absent for the file tests, copies, moves and renames.
//
// Drives and volumes. A drive argument is a letter ("c", "C:", "C:\data\x.txt": only the first character
// counts) or a host path, which names the mounted volume holding it. Only drive C exists as a letter.
//
// Attributes. "R" is a file without write permission for its owner, "H" a name starting with a dot, "D" a
// folder; "S" and "A" are never reported and their codes change nothing. A read-only file is protected as
// the attribute promises: a protected deletion, copy or move leaves it alone.
//
// Every function reports failure through its result only (null, false, -1, "" or "Error"), never a message.
// Nothing here runs a shell: paths and names go to system calls as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/object.h"
#include "runtime/sys/datetime.h"

namespace rt {
class Window;
}

namespace commonfun {

class uo_external_function : public rt::Object {
public:
    uo_external_function();

    // ---- program paths and the single-instance test ----
    std::optional<std::string> of_get_app_filename() const;
    std::optional<std::string> of_get_app_path() const;  // with its trailing "/"
    // True when another instance of the application (named after the application object) holds the
    // instance lock, also when this process took it by an earlier call.
    bool of_is_app_running() const;
    std::optional<std::string> of_get_current_directory() const;
    // The folder of the system's settings files (the program directory, where win.ini lives); null when it
    // needs more than 255 bytes. The temporary folder keeps its trailing "/".
    std::optional<std::string> of_get_system_directory() const;
    std::optional<std::string> of_get_windows_directory() const;
    std::optional<std::string> of_get_temp_path() const;
    // Byte position of the last occurrence of `search` ending at or before `start` (overhang: beginning at
    // or before it); start 0 means the whole text; 0 when none or start < 0.
    long of_last_pos(std::string_view text, std::string_view search, long start, bool overhang) const;

    // ---- folders, drives and volumes ----
    bool of_create_directory(std::string_view path) const;  // no missing parents are made
    bool of_directory_exists(std::string_view path) const;
    bool of_remove_directory(std::string_view path) const;  // an empty folder only
    // The folder dialog; "" when the user cancels.
    std::string of_browse_for_folder(rt::Window* parent, std::string_view title) const;
    std::string of_get_drives() const;
    std::string of_get_cdrom_drives() const;
    float of_get_disk_free_space(std::string_view drive) const;  // bytes; -1 for no such drive
    std::optional<std::string> of_get_volume_serial(std::string_view drive) const;
    // "REMOVABLE", "FIXED", "REMOTE", "CDROM", "RAMDISK"; null for no such drive.
    std::optional<std::string> of_get_drive_type(std::string_view drive) const;
    bool of_drive_exists(std::string_view drive) const;
    std::optional<std::string> of_get_volume_label(std::string_view drive) const;

    // ---- files and path texts ----
    bool of_file_exists(std::string_view path) const;
    // Letters of "RHSDA" that apply ("" for a plain file); null when nothing exists at the path.
    std::optional<std::string> of_get_attributes(std::string_view path) const;
    // Codes "R+", "R-", "H+", ... anywhere in `codes`, any case ("-" wins over "+"); false when nothing
    // exists at the path or the change cannot be made.
    bool of_set_attributes(std::string_view path, std::string_view codes) const;
    // Selector 0 the time of the last change of the content, 1 of the last access, 2 of the last change of
    // the file's record; null when the file cannot be read.
    std::optional<rt::DateTime> of_get_file_datetime(std::string_view path, unsigned selector) const;
    // protect true: nothing in the way is removed (an existing target refuses, a read-only file stays).
    // protect false: a read-only target is replaced, and a move replaces an existing target in one step.
    bool of_copy_file(std::string_view source, std::string_view target, bool protect = true) const;
    // A target without a folder moves within the source's folder, one starting with a separator is taken
    // from the root, an existing folder receives the file under its own name.
    bool of_move_file(std::string_view source, std::string_view target, bool protect = true) const;
    // A new name in the source's folder (given bare, or with that same folder); an existing name refuses.
    bool of_rename_file(std::string_view source, std::string_view newName) const;
    bool of_delete_file(std::string_view path, bool protect = true) const;
    // Every occurrence replaced; text brought in is never searched again; an empty `old` changes nothing.
    std::string of_replace_all(std::string_view text, std::string_view old, std::string_view with) const;

    // ---- network, sound, paper, clock and screen ----
    std::string of_get_host_address(std::string_view host) const;  // first IPv4 address, or "Error"
    bool of_ping(std::string_view dottedAddress) const;             // one echo, 200 ms
    int of_play_sound(std::string_view file, unsigned flags) const;  // 1 handed over, -1 no sound device
    // The default printer's default paper (as the printer set-up stores it): the paper code (1 to 41, or
    // 256 a size of the user's own), then its length and width in tenths of a millimetre for code 256.
    // True when it was stored; false for a code or size refused and without a default printer.
    bool of_set_paper_size(unsigned code, unsigned length, unsigned width) const;
    std::string of_get_computer_name() const;                          // "" on failure
    unsigned long of_get_available_memory() const;                     // bytes, at most 4294967295
    std::optional<std::string> of_get_user_name() const;               // null on failure
    unsigned long of_get_sys_color(int index) const;
    // The workstation clock set to that local date and time: false for an invalid one and where the
    // process may not set the clock.
    bool of_set_system_datetime(const rt::DateTime& when) const;
    void of_center_window(rt::Window& w) const;
};

// The host path of an absolute path text ("/a/b", or "C:\a\b" as "/a/b"); nullopt for relative, network
// and other drive paths.
std::optional<std::string> absoluteHostPath(std::string_view path);

void registerExternalFunction();

}  // namespace commonfun
