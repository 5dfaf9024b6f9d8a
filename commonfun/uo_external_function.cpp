/*
 * Answers questions about the program, its folders, files, volumes, network and machine with Linux
 * system calls and the runtime's own helpers. Paths may come in drive form or host form: hostPath
 * or absoluteHostPath turns them into host paths first, and a path they cannot express ends in a
 * failure answer. File operations build on each other, with the attribute letters deciding what is
 * a folder and what may be overwritten or deleted. Drive questions go through volumeOf, which
 * looks the volume up afresh in the mount table. The one state kept between calls is the
 * descriptor of the instance lock.
 */
#include "commonfun/uo_external_function.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/core/window.h"
#include "runtime/draw/color.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace commonfun {

namespace {

// A text of exactly 255 bytes still passes; fitting turns a longer one into nullopt instead of
// cutting it.
constexpr std::size_t kBuffer = 255;  // the longest folder text a buffer of the system calls holds

bool isSep(char c) { return c == '/' || c == '\\'; }

// The separator after the colon is required: "C:\x" passes, while "C:" and "C:x" do not, because
// they name no place counted from the root.
bool isDrivePath(std::string_view p) {
    return p.size() >= 3 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' && isSep(p[2]);
}

// A path as the system calls take it: drive C paths from the root, separators as "/". nullopt for a network
// path or another drive.
std::optional<std::string> hostPath(std::string_view p) {
    // Must come before the other cases, since portablePath would otherwise be given a network path
    // as if it were local.
    if (p.size() >= 2 && isSep(p[0]) && isSep(p[1])) return std::nullopt;
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':') {
        if (std::toupper(static_cast<unsigned char>(p[0])) != 'C') return std::nullopt;
        std::string rest(p.substr(2));
        // "C:" becomes "/", and both "C:\a" and "C:a" become "/a": a drive path without a
        // separator is also taken from the root.
        return rest.empty() ? std::string("/") : rt::portablePath(isSep(rest[0]) ? rest : "/" + rest);
    }
    if (p.empty()) return std::nullopt;
    // A path without a drive keeps its form, so a relative one stays relative; callers that need
    // an absolute path use absoluteHostPath instead.
    return rt::portablePath(p);
}

// The folder of a host path with its trailing "/" ("" for a bare name).
std::string folderOf(const std::string& p) {
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? std::string() : p.substr(0, slash + 1);
}
// Counterpart of folderOf: "/a/b.txt" splits into "/a/" and "b.txt", so the two results joined
// give the path again. A path ending in "/" has an empty name.
std::string nameOf(const std::string& p) {
    const auto slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// Gives nullopt both for a path that hostPath refuses and for a failed stat. Callers rely on this:
// once statOf has answered, hostPath of the same path can be dereferenced without another test.
std::optional<struct stat> statOf(std::string_view path) {
    auto host = hostPath(path);
    if (!host) return std::nullopt;
    // The runtime's rule for files named in varying case of their extension.
    const std::string real = rt::resolvePath(*host);
    struct stat st{};
    if (::stat(real.c_str(), &st) != 0) return std::nullopt;
    return st;
}

// Looks at the owner's write bit alone: mode 0464 counts as read-only although the group may
// write. of_set_attributes with "R-" sets exactly this bit.
bool readOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

struct Mount {
    std::string point;
    std::string type;
};

std::vector<Mount> mounts() {
    std::vector<Mount> out;
    std::ifstream in("/proc/self/mounts");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string dev, point, type;
        if (!(fields >> dev >> point >> type)) continue;
        // Blanks in mount points are written as \040.
        std::string p;
        for (std::size_t i = 0; i < point.size(); ++i) {
            // The bound makes sure that three characters follow the backslash. For "/a\040b" the
            // digits 040 are read as octal, giving 32, the blank; i then skips them and the result
            // is "/a b".
            if (point[i] == '\\' && i + 3 < point.size() && std::isdigit(static_cast<unsigned char>(point[i + 1]))) {
                p += static_cast<char>(std::stoi(point.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                p += point[i];
            }
        }
        out.push_back({p, type});
    }
    return out;
}

// The mounted volume that holds a drive argument: drive C is the root file system; a host path names the
// volume it lies on. nullopt for no such drive.
std::optional<Mount> volumeOf(std::string_view drive) {
    if (drive.empty()) return std::nullopt;
    std::string path;
    if (drive[0] == '/') {
        path = rt::portablePath(drive);
    } else if (std::toupper(static_cast<unsigned char>(drive[0])) == 'C') {
        path = "/";
    } else {
        return std::nullopt;
    }
    std::optional<Mount> best;
    for (const Mount& m : mounts()) {
        // The character after the mount point must be "/", or "/home2/x" would be taken to lie on
        // a volume mounted at "/home". The root is tested apart because its point already ends in
        // the separator.
        const bool holds = m.point == "/" || path == m.point ||
                           (path.size() > m.point.size() && path.compare(0, m.point.size(), m.point) == 0 &&
                            path[m.point.size()] == '/');
        // The longest mount point wins, so "/home/x" goes to "/home" rather than "/". With equal
        // lengths the later entry wins, since a later mount on the same point covers the earlier
        // one.
        if (holds && (!best || m.point.size() >= best->point.size())) best = m;
    }
    if (!best) return std::nullopt;
    struct statvfs sv{};
    // A volume that cannot be queried counts as no drive, so the callers see nullopt just as for
    // an unknown letter.
    if (::statvfs(best->point.c_str(), &sv) != 0) return std::nullopt;
    return best;
}

// Every file system gets a name, with FIXED for those not listed. Whether a drive exists therefore
// depends on volumeOf alone.
std::optional<std::string> typeName(const std::string& fs) {
    static const char* remote[] = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ceph"};
    for (const char* r : remote)
        if (fs == r) return "REMOTE";
    if (fs == "iso9660" || fs == "udf") return "CDROM";
    if (fs == "tmpfs" || fs == "ramfs") return "RAMDISK";
    if (fs == "vfat" || fs == "exfat" || fs == "msdos") return "REMOVABLE";
    return "FIXED";
}

std::optional<std::string> fitting(std::string s) {
    if (s.empty() || s.size() > kBuffer) return std::nullopt;
    return s;
}

// The instance lock of this process, held until it ends.
int& instanceLock() {
    static int fd = -1;
    return fd;
}

// The Internet checksum: 16-bit words in network order are summed, carries are folded back in and
// the result is inverted. The checksum field must be zero beforehand. For the packet of of_ping
// the sum is 0x0800 + 10 * 0x2020 = 0x14940, which folds to 0x4941 and inverts to 0xB6BE.
std::uint16_t checksum(const unsigned char* data, std::size_t n) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < n; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (n % 2) sum += static_cast<std::uint32_t>(data[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

}  // namespace

// Accepts a path counted from the root, as "C:\x" or "/x", and refuses relative ones, so the
// result does not depend on the current directory. A leading backslash alone is refused too;
// of_move_file handles that form itself.
std::optional<std::string> absoluteHostPath(std::string_view path) {
    if (path.empty()) return std::nullopt;
    if (isDrivePath(path)) return hostPath(path);
    if (path[0] == '/') return rt::portablePath(path);
    return std::nullopt;
}

uo_external_function::uo_external_function() { declareClass("uo_external_function"); }

// ---- program paths ----

std::optional<std::string> uo_external_function::of_get_app_filename() const {
    const std::string exe = rt::programFile();
    if (exe.empty()) return std::nullopt;
    // Positions count from 1, with 0 for no match. In "/opt/app/run" the last "/" is at 9, so the
    // name starts at 10; without a separator it starts at 1 and the whole text is the name.
    const long p = of_last_pos(exe, "/", 0, false);
    return rt::mid(exe, p + 1);
}

std::optional<std::string> uo_external_function::of_get_app_path() const {
    const std::string exe = rt::programFile();
    if (exe.empty()) return std::nullopt;
    // The separator itself is kept: "/opt/app/run" gives "/opt/app/".
    return rt::left(exe, of_last_pos(exe, "/", 0, false));
}

// The folder of this user's session that holds the instance locks: the runtime folder the login made, else a
// folder of the user's own under the temporary folder (made private; refused when it is someone else's or a link).
static std::string instanceLockFolder() {
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    struct stat st{};
    if (run && run[0] == '/' && ::stat(run, &st) == 0 && S_ISDIR(st.st_mode) && ::access(run, W_OK) == 0)
        return std::string(run);
    // The user id in the name keeps users of a shared temporary folder apart. The result of mkdir
    // is not tested, as the folder may be there from an earlier run; the lstat check after it
    // decides.
    const std::string dir = rt::tempDirectory() + "mealdesk-" + std::to_string(::getuid());
    ::mkdir(dir.c_str(), 0700);
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return {};
    return dir;
}

// Asking also claims: the first call that gets the lock answers false and keeps it, so a second
// call in the same process answers true. A folder or lock file that cannot be had also gives
// false, which lets the program start.
bool uo_external_function::of_is_app_running() const {
    std::string name = rt::app().name();
    if (name.empty()) name = "toolbar";
    // One lock per application name for the user's session, wherever the program was started: a later attempt,
    // in this process or another, finds it taken.
    const std::string folder = instanceLockFolder();
    if (folder.empty()) return false;
    const std::string file = folder + "/" + name + ".instance";
    // O_CLOEXEC keeps the descriptor from programs started later; a child that inherited it would
    // hold the lock after this process has ended.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    // LOCK_NB makes a taken lock fail at once instead of waiting. flock belongs to the open file,
    // so a second open in this same process conflicts as another process would.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // A lock gained while one is already held, for instance after the application name
        // changed, is given back and the answer is true.
        if (instanceLock() < 0) {
            instanceLock() = fd;  // held for the life of the process
            return false;
        }
        ::close(fd);
        return true;
    }
    ::close(fd);
    return true;
}

std::optional<std::string> uo_external_function::of_get_current_directory() const {
    std::string d = rt::getCurrentDirectory();
    if (d.empty()) return std::nullopt;
    return d;
}

std::optional<std::string> uo_external_function::of_get_system_directory() const {
    return fitting(rt::getCurrentDirectory());
}

std::optional<std::string> uo_external_function::of_get_windows_directory() const {
    return fitting(rt::getCurrentDirectory());
}

std::optional<std::string> uo_external_function::of_get_temp_path() const { return fitting(rt::tempDirectory()); }

// Finds the last match by walking forward through a cut of the text; 0 means none, a negative
// start or an empty search. Without overhang the match must end by start, with it the match need
// only begin there. For "bc" in "abcabc" with start 5 the cut is "abcab" and the answer 2; with
// overhang it is the whole text and the answer 5.
long uo_external_function::of_last_pos(std::string_view text, std::string_view search, long start,
                                       bool overhang) const {
    if (start < 0) return 0;
    const long long length = rt::len(text);
    // A start of 0, or one past the end, searches the whole text.
    if (start == 0 || start > length) start = static_cast<long>(length);
    const std::string cut = rt::left(text, overhang ? start + rt::len(search) - 1 : start);
    if (rt::len(cut) < rt::len(search) || search.empty()) return 0;
    long last = 0;
    // Stepping by one position rather than by the length of the search also finds overlapping
    // matches: "aa" in "aaa" gives 2.
    for (long long p = rt::pos(cut, search, 1); p > 0; p = rt::pos(cut, search, p + 1)) last = static_cast<long>(p);
    return last;
}

// ---- folders, drives and volumes ----

bool uo_external_function::of_create_directory(std::string_view path) const {
    // Creates one level: mkdir fails when the parent folder is absent or the name is already
    // taken, and the answer is then false.
    auto host = hostPath(path);
    return host && ::mkdir(host->c_str(), 0755) == 0;
}

bool uo_external_function::of_directory_exists(std::string_view path) const {
    auto a = of_get_attributes(path);
    return a && a->find('D') != std::string::npos;
}

bool uo_external_function::of_remove_directory(std::string_view path) const {
    auto host = hostPath(path);
    return host && ::rmdir(host->c_str()) == 0;
}

std::string uo_external_function::of_browse_for_folder(rt::Window*, std::string_view title) const {
    std::string folder;
    // Any answer of getFolder other than 1 gives an empty text, whatever the folder variable holds
    // by then.
    return rt::getFolder(title, folder) == 1 ? folder : std::string();
}

std::optional<std::string> uo_external_function::of_get_drive_type(std::string_view drive) const {
    auto v = volumeOf(drive);
    if (!v) return std::nullopt;
    return typeName(v->type);
}

bool uo_external_function::of_drive_exists(std::string_view drive) const {
    return of_get_drive_type(drive).has_value();
}

std::string uo_external_function::of_get_drives() const {
    std::string out;
    // Tries the letters through volumeOf, which knows C alone among them, so the result is "C" or
    // empty. Volumes mounted elsewhere are reached by host path, not by letter.
    for (char c = 'A'; c <= 'Z'; ++c)
        if (of_get_drive_type(std::string(1, c))) out += c;
    return out;
}

std::string uo_external_function::of_get_cdrom_drives() const {
    std::string out;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (of_get_drive_type(std::string(1, c)) == std::optional<std::string>("CDROM")) out += c;
    return out;
}

// Bytes free to ordinary users, or -1 on failure. A fragment size of 4096 with 1000000 free blocks
// gives 4096000000; a single-precision real holds about seven digits, so larger figures are
// rounded.
float uo_external_function::of_get_disk_free_space(std::string_view drive) const {
    auto v = volumeOf(drive);
    if (!v) return -1;
    struct statvfs sv{};
    if (::statvfs(v->point.c_str(), &sv) != 0) return -1;
    // One sector per cluster of the fragment size; each product kept as a single-precision real.
    const float perCluster = 1.0f * static_cast<float>(sv.f_frsize);
    return perCluster * static_cast<float>(sv.f_bavail);
}

std::optional<std::string> uo_external_function::of_get_volume_serial(std::string_view drive) const {
    auto v = volumeOf(drive);
    if (!v) return std::nullopt;
    struct statvfs sv{};
    if (::statvfs(v->point.c_str(), &sv) != 0) return std::nullopt;
    // The low 32 bits of the file system id, written as an unsigned decimal number, so there is
    // never a sign.
    return std::to_string(static_cast<std::uint32_t>(sv.f_fsid & 0xFFFFFFFFu));
}

std::optional<std::string> uo_external_function::of_get_volume_label(std::string_view drive) const {
    if (!volumeOf(drive)) return std::nullopt;
    return std::string();  // volumes carry no label here
}

// ---- files ----

bool uo_external_function::of_file_exists(std::string_view path) const {
    auto host = absoluteHostPath(path);
    if (!host) return false;
    const int h = rt::fileOpen(*host);
    if (h == -1) return false;
    rt::fileClose(h);
    return true;
}

// Letters come in the order R, H, D: a read-only ".cfg" gives "RH". A plain writable file gives an
// empty text, which is not the same as nullopt, the answer when the path cannot be examined.
std::optional<std::string> uo_external_function::of_get_attributes(std::string_view path) const {
    auto st = statOf(path);
    if (!st) return std::nullopt;
    auto host = hostPath(path);
    std::string name = nameOf(*host);
    std::string out;
    if (readOnly(*st)) out += 'R';
    // A leading dot means hidden, but "." and ".." are folder references and are left out.
    if (name.size() > 1 && name[0] == '.' && name != "..") out += 'H';
    if (S_ISDIR(st->st_mode)) out += 'D';
    return out;
}

bool uo_external_function::of_set_attributes(std::string_view path, std::string_view codes) const {
    auto st = statOf(path);
    if (!st) return false;
    const std::string up = rt::upper(codes);
    // The mask drops the file type and keeps the permission and special bits, the part chmod
    // takes.
    mode_t mode = st->st_mode & 07777;
    // "R+" takes write permission from everybody, 0664 becoming 0444, while "R-" returns it to the
    // owner alone, 0444 becoming 0644. When both are given "R-" is applied last, so the owner can
    // write. Other codes change nothing.
    if (up.find("R+") != std::string::npos) mode &= static_cast<mode_t>(~(S_IWUSR | S_IWGRP | S_IWOTH));
    if (up.find("R-") != std::string::npos) mode |= S_IWUSR;
    const std::string real = rt::resolvePath(*hostPath(path));
    return ::chmod(real.c_str(), mode) == 0;
}

std::optional<rt::DateTime> uo_external_function::of_get_file_datetime(std::string_view path,
                                                                        unsigned selector) const {
    auto st = statOf(path);
    if (!st) return std::nullopt;
    // Selector 1 is the last access, 2 the last status change, and any other value the last
    // modification.
    const time_t t = selector == 1 ? st->st_atime : selector == 2 ? st->st_ctime : st->st_mtime;
    struct tm lt{};
    if (!::localtime_r(&t, &lt)) return std::nullopt;
    // The fields of tm count years from 1900 and months from 0, hence the two additions; the time
    // is local.
    return rt::DateTime{rt::Date{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday},
                        rt::Time{lt.tm_hour, lt.tm_min, lt.tm_sec, 0}};
}

bool uo_external_function::of_copy_file(std::string_view source, std::string_view target, bool protect) const {
    if (!of_file_exists(source)) return false;
    auto to = hostPath(target);
    if (!to) return false;
    const std::string from = *absoluteHostPath(source);
    if (protect) return rt::fileCopy(from, *to, false) == 1;
    // An existing read-only target must become writable before it is overwritten. The result is
    // ignored because a target that does not exist yet makes the call answer false.
    of_set_attributes(*to, "R-");
    return rt::fileCopy(from, *to, true) == 1;
}

bool uo_external_function::of_delete_file(std::string_view path, bool protect) const {
    // Without protect the read-only flag is cleared first, so the test below passes. If clearing
    // fails, the flag is still seen there and the deletion is refused.
    if (!protect) of_set_attributes(path, "R-");
    auto host = hostPath(path);
    if (!host) return false;
    // A read-only file is protected from deletion as from writing.
    if (auto st = statOf(path); st && readOnly(*st)) return false;
    return rt::fileDelete(*host);
}

bool uo_external_function::of_move_file(std::string_view source, std::string_view target, bool protect) const {
    if (!of_file_exists(source)) return false;
    const std::string from = rt::resolvePath(*absoluteHostPath(source));
    std::string to;
    if (auto abs = absoluteHostPath(target)) {
        to = *abs;
    } else if (!target.empty() && isSep(target[0])) {
        to = rt::portablePath(target);  // from the root of the source's drive
    } else {
        auto rel = hostPath(target);
        if (!rel) return false;
        // A relative target is counted from the source's folder, not from the current directory:
        // "/a/x.txt" moved to "y.txt" becomes "/a/y.txt".
        to = folderOf(from) + *rel;
    }
    // An existing folder as target means into it: "/a/x.txt" moved to "/b" becomes "/b/x.txt".
    // This must come before the comparison and the existence test, which need the final name.
    if (auto a = of_get_attributes(to); a && a->find('D') != std::string::npos) {
        if (to.back() != '/') to += '/';
        to += nameOf(from);
    }
    // Case is ignored in the comparison, so a move that changes nothing but the case of letters is
    // refused.
    if (rt::lower(to) == rt::lower(from)) return false;
    // With protect an existing target refuses the move, and the read-only flag of the source is
    // left alone.
    if (protect) {
        if (rt::fileExists(to)) return false;
        return rt::fileMove(from, to) == 1;
    }
    of_set_attributes(from, "R-");
    // The move replaces an existing target in one step: when it fails, both files stay as they were.
    return rt::fileMove(from, to) == 1;
}

bool uo_external_function::of_rename_file(std::string_view source, std::string_view newName) const {
    if (!of_file_exists(source)) return false;
    const std::string from = rt::resolvePath(*absoluteHostPath(source));
    std::string to;
    const std::string name(newName);
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        auto host = hostPath(name);
        // A new name given with a path must lie in the source's own folder, so renaming cannot
        // turn into a move.
        if (!host || folderOf(*host) != folderOf(from)) return false;
        to = *host;
    } else {
        to = folderOf(from) + name;
    }
    // rename would silently replace an existing file, so a name already in use is refused first.
    if (of_get_attributes(to)) return false;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string uo_external_function::of_replace_all(std::string_view text, std::string_view old,
                                                 std::string_view with) const {
    std::string out(text);
    // An empty search text would match at each position without end, so the text is returned
    // unchanged.
    if (old.empty()) return out;
    // The search goes on behind the inserted text, so a replacement that contains the old text is
    // not replaced again: "a" by "aa" in "aba" gives "aabaa" and ends.
    for (std::size_t p = out.find(old); p != std::string::npos; p = out.find(old, p + with.size()))
        out.replace(p, old.size(), with);
    return out;
}

// ---- network, sound, paper, clock and screen ----

std::string uo_external_function::of_get_host_address(std::string_view host) const {
    addrinfo hints{};
    // Restricts the lookup to IPv4, which the cast to sockaddr_in below depends on. The first
    // address found is used.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    const std::string name(host);
    if (name.empty() || ::getaddrinfo(name.c_str(), nullptr, &hints, &res) != 0 || !res) return "Error";
    char buf[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(res->ai_addr);
    const bool ok = ::inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf) != nullptr;
    ::freeaddrinfo(res);
    return ok ? std::string(buf) : std::string("Error");
}

// Sends one echo request and waits at most 200 ms for the answer. False covers a malformed
// address, a system without such sockets, a failed send and silence alike. Host names are not
// resolved here; of_get_host_address gives the dotted form.
bool uo_external_function::of_ping(std::string_view dottedAddress) const {
    in_addr addr{};
    const std::string text(dottedAddress);
    if (::inet_pton(AF_INET, text.c_str(), &addr) != 1) return false;
    // An unprivileged echo socket; where the system offers none, no ping can be sent.
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s < 0) return false;
    // Eight header bytes and 20 bytes of blanks. The zero fill matters, since the checksum is
    // computed while its own field is still zero.
    unsigned char packet[8 + 20] = {};
    packet[0] = ICMP_ECHO;
    std::memset(packet + 8, ' ', 20);
    const std::uint16_t sum = checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum & 0xFF);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr = addr;
    bool replied = false;
    if (::sendto(s, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&to), sizeof to) > 0) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            unsigned char reply[282];
            const ssize_t n = ::recv(s, reply, sizeof reply, 0);
            // On this kind of socket Linux delivers the ICMP message without the IP header, so the
            // first byte is the type; fewer than 8 bytes cannot be a full header.
            replied = n >= 8 && reply[0] == ICMP_ECHOREPLY;
        }
    }
    ::close(s);
    return replied;
}

int uo_external_function::of_play_sound(std::string_view file, unsigned) const {
    // Playback devices of the sound system; none means no sound can be played.
    bool device = false;
    // Playback devices are named like pcmC0D0p, the final "p" marking playback; capture devices
    // end in "c" and do not match.
    for (const std::string& n : rt::listFiles("/dev/snd", "pcmC*p")) device = device || !n.empty();
    if (!device) return -1;
    // The file name travels as an argument of its own. The answer 1 means that the player was
    // called; its outcome is not looked at.
    rt::run("aplay", {"-q", std::string(file)});
    return 1;
}

bool uo_external_function::of_set_paper_size(unsigned code, unsigned length, unsigned width) const {
    return rt::dw::setDefaultPaper(code, length, width);
}

std::string uo_external_function::of_get_computer_name() const { return rt::computerName(); }

unsigned long uo_external_function::of_get_available_memory() const {
    unsigned long long bytes = 0;
    std::ifstream in("/proc/meminfo");
    std::string key;
    unsigned long long kb = 0;
    std::string unit;
    while (in >> key >> kb) {
        // Takes the rest of the line, because some entries have no unit after the number; reading
        // the unit as a word would swallow the next key.
        std::getline(in, unit);
        if (key == "MemAvailable:") {
            bytes = kb * 1024ULL;
            break;
        }
    }
    // Kernels without a MemAvailable entry leave bytes at 0; the free memory from sysinfo then
    // serves instead, counted in blocks of mem_unit bytes.
    if (bytes == 0) {
        struct sysinfo si{};
        if (::sysinfo(&si) == 0) bytes = static_cast<unsigned long long>(si.freeram) * si.mem_unit;
    }
    // The answer is capped at 32 bits: 8388608 kB would be 8589934592 bytes and is reported as
    // 4294967295.
    return static_cast<unsigned long>(std::min<unsigned long long>(bytes, 4294967295ULL));
}

std::optional<std::string> uo_external_function::of_get_user_name() const {
    std::string u = rt::userName();
    if (u.empty()) return std::nullopt;
    return u;
}

unsigned long uo_external_function::of_get_sys_color(int index) const {
    return static_cast<unsigned long>(rt::draw::systemColors().get(index));
}

bool uo_external_function::of_set_system_datetime(const rt::DateTime& when) const {
    return rt::setSystemClock(when);
}

// Centres like uf_center but without its special case for 800 x 600. The cast drops the fraction
// towards zero: 999 spare units give 499, and a window 999 units too wide gets -499.
void uo_external_function::of_center_window(rt::Window& w) const {
    const rt::Application& a = rt::app();
    const int screenW = rt::pixelsToUnitsX(a.screenWidth);
    const int screenH = rt::pixelsToUnitsY(a.screenHeight);
    w.setX(static_cast<std::int16_t>((screenW - w.width()) * 0.5));
    w.setY(static_cast<std::int16_t>((screenH - w.height()) * 0.5));
}

void registerExternalFunction() {
    rt::registerClass<uo_external_function>("uo_external_function", "nonvisualobject");
}

namespace {
// Initialising this constant performs the registration when the program is loaded; the comma
// expression merely gives it a value.
const bool registered = (registerExternalFunction(), true);
}

}  // namespace commonfun
