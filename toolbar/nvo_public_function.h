// Small system services over files, folders, disks and the workstation, and two text functions. Paths are
// this system's paths ("/" separated, absolute from "/"); a file name is what follows the last "/".
// Functions whose subject has no meaning here answer their failure value: drive letters (a drive argument
// that is not an absolute path), the Windows and system folders. No function shows a
// message; each reports through its result. Null results are std::nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/controls.h"
#include "runtime/core/window.h"
#include "runtime/sys/datetime.h"

namespace toolbar {

class nvo_public_function : public rt::NonVisualObject {
public:
    nvo_public_function();

    unsigned iui_browse_flags = 0;

    // ---- text and files
    long of_last_pos(const std::string& text, const std::string& search, long limit, bool overlap) const;
    // Letter pairs R+/R- (read-only: the owner's write permission); H, S and A pairs have nothing to change
    // here and are accepted. false when the path cannot be read.
    bool of_set_attributes(const std::string& path, const std::string& letters) const;
    // "R" read-only, "H" hidden (a name starting with "."), "D" folder; null when the path cannot be read.
    std::optional<std::string> of_get_attributes(const std::string& path) const;
    bool of_create_directory(const std::string& path) const;
    std::optional<std::string> of_get_current_directory() const;
    // An absolute path of a file that can be opened for reading (a folder is not a file).
    bool of_file_exists(const std::string& path) const;
    bool of_move_file(const std::string& source, const std::string& target, std::optional<bool> failIfExists) const;
    bool of_copy_file(const std::string& source, const std::string& target, std::optional<bool> failIfExists) const;
    bool of_delete_file(const std::string& path, std::optional<bool> keepReadOnly) const;
    bool of_rename_file(const std::string& source, const std::string& newName) const;
    bool of_is_directory(const std::string& path) const;
    std::string of_replace_all(std::string text, const std::string& from, const std::string& to) const;
    // The default printer's default paper: the paper code, then length and width in tenths of a millimetre
    // for a size of the user's own (code 256). True when it was stored.
    bool of_set_paper_size(unsigned code, unsigned length, unsigned width) const;
    // kind 1: last access; any other kind: last change of the contents. Null when it cannot be read.
    std::optional<rt::DateTime> of_get_file_datetime(const std::string& path, unsigned kind) const;
    std::optional<std::string> of_get_windows_directory() const { return std::nullopt; }
    std::optional<std::string> of_get_system_directory() const { return std::nullopt; }

    // ---- disks: the drive argument is a path on the disk (a drive letter has no meaning here)
    std::optional<std::string> of_get_drive_type(const std::string& drive) const;
    bool of_drive_exists(const std::string& drive) const { return of_get_drive_type(drive).has_value(); }
    std::string of_get_drives() const { return {}; }
    std::string of_get_cdrom_drives() const { return {}; }
    // Free bytes (exact), -1 when the disk cannot be read.
    long long of_get_disk_free_space(const std::string& drive) const;
    std::optional<std::string> of_get_volume_name(const std::string& drive) const;
    std::optional<std::string> of_get_volume_serial(const std::string& drive) const;

    // ---- the workstation
    std::optional<std::string> of_get_user_name() const;
    std::string of_get_computer_name() const;
    std::optional<std::string> of_get_app_path() const;  // the program's folder, ending in "/"
    std::optional<std::string> of_get_app_name() const;
    std::optional<std::string> of_get_temp_path() const; // ending in "/"
    // The workstation clock set to that local time: false where the process may not set it.
    bool of_set_system_datetime(const rt::DateTime& when) const;
    // One echo to a dotted address within 200 ms; false for anything that is not a dotted address.
    bool of_ping(const std::string& address) const;
    // true when another instance (or an earlier call of this process) holds the program's lock.
    bool of_is_running() const;
    // The lock file of_is_running takes (the per-user one in the runtime folder unless set): a test points
    // it at a file of its own so that a program running on the machine does not change its answer.
    static void setRunningLockPath(std::string path);
    // The folder chosen in the folder dialog, "" when cancelled.
    std::string of_browse_folder(unsigned long owner, const std::string& title) const;
    void of_center_window(rt::Window& w) const;
    // The value of an arithmetic expression (+ - * /, parentheses, decimals); 0 for blanks or a text that
    // is not such an expression.
    double of_evaluate(const std::optional<std::string>& expression) const;
    bool of_remove_directory(const std::string& folder) const;
    bool of_copy_file(const std::string& source, const std::string& target) const { return of_copy_file(source, target, true); }
    bool of_move_file(const std::string& source, const std::string& target) const { return of_move_file(source, target, true); }
    bool of_delete_file(const std::string& path) const { return of_delete_file(path, true); }
    void of_empty() const {}

private:
    std::string folderOf(const std::string& path) const;
};

}  // namespace toolbar
