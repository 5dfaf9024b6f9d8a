/*
 * Answers questions about files, disks and the workstation through POSIX calls and
 * std::filesystem, and turns a failed call into false, null, -1 or an empty text. The file
 * operations build on one another: of_file_exists guards copy, move and rename, of_get_attributes
 * recognises folders and free names, and of_last_pos splits a path at its last slash. The disk
 * queries first ask of_get_drive_type whether the path lies on a readable file system. Arithmetic
 * text goes through the Expr reader. Between calls only the lock path and the held lock descriptor
 * are remembered.
 */
#include "toolbar/nvo_public_function.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "runtime/core/application.h"
#include "runtime/core/system.h"
#include "runtime/dw/present_view.h"
#include "runtime/sys/files.h"
#include "runtime/sys/text.h"

namespace toolbar {

namespace fs = std::filesystem;

namespace {

// Looks at the owner's write bit alone, whoever runs the process and whatever group and others may
// do.
bool readOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// A small arithmetic reader for of_evaluate.
struct Expr {
    // A reference, so the text must outlive the reader; of_evaluate passes its own argument, which
    // does.
    const std::string& s;
    // Index of the next unread character. It can pass the end after a missing parenthesis, so
    // every read tests it against the size or follows a test of ok.
    std::size_t i = 0;
    // Goes from true to false and never back. Once it is false the returned numbers mean nothing,
    // and the loops in product and sum stop.
    bool ok = true;
    void blanks() {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    // Reads a number, a parenthesised sum or a signed primary. The sign binds tighter than any
    // operator and may repeat: "-2*3" is (-2)*3 and "--2" is 2.
    double primary() {
        blanks();
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
            const bool neg = s[i++] == '-';
            const double v = primary();
            return neg ? -v : v;
        }
        if (i < s.size() && s[i] == '(') {
            ++i;
            const double v = sum();
            blanks();
            // A missing ")" spoils the whole expression. The index still steps on below, which is
            // harmless because the callers test ok before they read further.
            if (i >= s.size() || s[i] != ')') ok = false;
            ++i;
            return v;
        }
        const char* start = s.c_str() + i;
        char* end = nullptr;
        // strtod takes the longest number it can find, so "1e3" is read as 1000. At the end of the
        // text it meets the terminating zero and consumes nothing, which is how "2+" is rejected.
        const double v = std::strtod(start, &end);
        if (end == start) ok = false;
        i += static_cast<std::size_t>(end - start);
        return v;
    }
    // Joins primaries from left to right, so "8/2*4" is (8/2)*4 = 16.
    double product() {
        double v = primary();
        for (blanks(); ok && i < s.size() && (s[i] == '*' || s[i] == '/'); blanks()) {
            const char op = s[i++];
            const double r = primary();
            v = op == '*' ? v * r : v / r;
        }
        return v;
    }
    // The entry level, with the weakest operators. For "2+3*4" the first product returns 2 and the
    // second takes all of "3*4", giving 14.
    double sum() {
        double v = product();
        for (blanks(); ok && i < s.size() && (s[i] == '+' || s[i] == '-'); blanks()) {
            const char op = s[i++];
            const double r = product();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }
};

}  // namespace

nvo_public_function::nvo_public_function() { declareClass("nvo_public_function"); }

// Returns the 1-based byte position of the last match, or 0 for none. The limit counts leading
// characters, and 0 or a value beyond the end means the whole text. With overlap a match need only
// start within the limit; without it the match must also end there. For "bc" in "abcabc" with
// limit 5, the cut is 5 and the answer 2 without overlap, while with it the cut is 6 and the
// answer 5.
long nvo_public_function::of_last_pos(const std::string& text, const std::string& search, long limit, bool overlap) const {
    if (limit < 0) return 0;
    const long length = static_cast<long>(text.size());
    if (limit == 0 || limit > length) limit = length;
    long cut = overlap ? limit + static_cast<long>(search.size()) - 1 : limit;
    cut = std::min(cut, length);
    const std::string t = text.substr(0, static_cast<std::size_t>(cut));
    if (t.size() < search.size() || search.empty()) return 0;
    long last = 0;
    // Advancing by one character instead of the search length also finds matches that overlap:
    // "aa" in "aaa" gives 2.
    for (std::size_t p = t.find(search); p != std::string::npos; p = t.find(search, p + 1)) last = static_cast<long>(p) + 1;
    return last;
}

// The 1-based position of the last slash is also the length of the prefix that includes it:
// "/a/b.txt" gives 3 and so "/a/". A path without a slash gives "".
std::string nvo_public_function::folderOf(const std::string& path) const {
    return path.substr(0, static_cast<std::size_t>(of_last_pos(path, "/", 0, false)));
}

bool nvo_public_function::of_set_attributes(const std::string& path, const std::string& letters) const {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
    const std::string l = rt::upper(letters);
    // chmod takes permission bits only, so the file type is masked off while the set-id and sticky
    // bits are kept.
    mode_t mode = st.st_mode & 07777;
    // R+ clears all three write bits but R- gives back only the owner's, so the pair is not a
    // round trip: 0664 becomes 0444 and then 0644. With both letters present R- is applied last
    // and the owner can write.
    if (l.find("R+") != std::string::npos) mode &= ~(S_IWUSR | S_IWGRP | S_IWOTH);
    if (l.find("R-") != std::string::npos) mode |= S_IWUSR;
    return ::chmod(path.c_str(), mode) == 0;
}

// Null means that stat failed, while an ordinary file gives an empty text that is present.
// of_rename_file relies on this difference to tell a free name from a taken one.
std::optional<std::string> nvo_public_function::of_get_attributes(const std::string& path) const {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    std::string out;
    if (readOnly(st)) out += "R";
    const std::string name = fs::path(path).filename().string();
    // "." and ".." begin with a dot but name folders themselves, so they do not count as hidden.
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") out += "H";
    if (S_ISDIR(st.st_mode)) out += "D";
    return out;
}

// Creates one level only: the parent must exist, and an existing folder is a failure. The
// process's umask narrows the 0777.
bool nvo_public_function::of_create_directory(const std::string& path) const {
    return !path.empty() && ::mkdir(path.c_str(), 0777) == 0;
}

std::optional<std::string> nvo_public_function::of_get_current_directory() const {
    std::error_code ec;
    const fs::path p = fs::current_path(ec);
    if (ec) return std::nullopt;
    return p.string();
}

// Folders are refused before the open, because opening one for reading can succeed on Linux. The
// open itself tests whether this process has the right to read.
bool nvo_public_function::of_file_exists(const std::string& path) const {
    if (path.empty() || path[0] != '/') return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    return static_cast<bool>(in);
}

bool nvo_public_function::of_copy_file(const std::string& source, const std::string& target,
                                       std::optional<bool> failIfExists) const {
    if (!of_file_exists(source)) return false;
    std::error_code ec;
    // With no option set, copy_file reports an existing target as an error, which gives the
    // refusal without a separate check. A null flag counts as false and overwrites.
    if (failIfExists.value_or(false)) return fs::copy_file(source, target, fs::copy_options::none, ec) && !ec;
    // A read-only target could not be opened for overwriting. The result is ignored, since the
    // call also fails when there is no target yet.
    of_set_attributes(target, "R-");
    return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool nvo_public_function::of_delete_file(const std::string& path, std::optional<bool> keepReadOnly) const {
    struct stat st {};
    // lstat looks at a link itself, as unlink below removes the link and not what it points to.
    if (path.empty() || ::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    // A null flag counts as true, so a caller must pass false explicitly to delete a read-only
    // file.
    if (keepReadOnly.value_or(true)) {
        // A read-only file is kept.
        if (readOnly(st)) return false;
    } else {
        of_set_attributes(path, "R-");
    }
    return ::unlink(path.c_str()) == 0;
}

bool nvo_public_function::of_move_file(const std::string& source, const std::string& targetIn,
                                       std::optional<bool> failIfExists) const {
    if (!of_file_exists(source)) return false;
    std::string target = targetIn;
    // A relative target is taken from the source's folder, not from the current directory: moving
    // "/a/x" to "y" gives "/a/y".
    if (target.empty() || target[0] != '/') target = folderOf(source) + target;
    // When the target is an existing folder the file keeps its name inside it: "/a/x.txt" moved to
    // "/b" becomes "/b/x.txt". This must come before the comparison with the source, which needs
    // the final path.
    if (auto a = of_get_attributes(target); a && a->find('D') != std::string::npos) {
        if (target.back() != '/') target += '/';
        target += source.substr(folderOf(source).size());
    }
    if (target == source) return false;
    std::error_code ec;
    if (failIfExists.value_or(false)) {
        // rename replaces an existing file without complaint, so the refusal has to be made here.
        if (fs::exists(target, ec)) return false;
    } else {
        // Makes the source writable for its owner, and the moved file carries that permission to
        // the target.
        of_set_attributes(source, "R-");
    }
    // The target is replaced in one step, so a failed move leaves it as it was.
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    // errno still belongs to the rename above; a call placed between them could overwrite it. Only
    // a move across file systems goes on to the copy.
    if (errno != EXDEV) return false;
    // Another file system: a copy beside the target put in place, then the source removed.
    const std::string part = rt::temporaryNameBeside(target, ".part");
    // Copying under a temporary name keeps a half-written file away from the target's name. Lying
    // beside the target, it can then be renamed within one file system.
    if (!fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec) || ec) {
        fs::remove(part, ec);
        return false;
    }
    if (::rename(part.c_str(), target.c_str()) != 0) {
        fs::remove(part, ec);
        return false;
    }
    ::unlink(source.c_str());
    return true;
}

bool nvo_public_function::of_rename_file(const std::string& source, const std::string& newName) const {
    if (!of_file_exists(source)) return false;
    std::string target;
    if (newName.find('/') == std::string::npos) {
        target = folderOf(source) + newName;
    } else {
        target = newName;
        // A new name with a slash must spell the source's folder exactly, as the two are compared
        // as text; a change of folder is left to of_move_file.
        if (folderOf(source) != folderOf(newName)) return false;
    }
    // Any existing entry, folder or file, blocks the rename, including the source's own name.
    if (of_get_attributes(target)) return false;
    return ::rename(source.c_str(), target.c_str()) == 0;
}

bool nvo_public_function::of_is_directory(const std::string& path) const {
    const auto a = of_get_attributes(path);
    return a && a->find('D') != std::string::npos;
}

std::string nvo_public_function::of_replace_all(std::string text, const std::string& from, const std::string& to) const {
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so replacing "a" by "aa" ends. Text formed by a
    // replacement is not replaced again: "aaa" with "aa" to "a" gives "aa".
    for (std::size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size())) text.replace(p, from.size(), to);
    return text;
}

std::optional<rt::DateTime> nvo_public_function::of_get_file_datetime(const std::string& path, unsigned kind) const {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    const time_t t = kind == 1 ? st.st_atime : st.st_mtime;
    struct tm local {};
    if (!localtime_r(&t, &local)) return std::nullopt;
    // struct tm counts years from 1900 and months from 0.
    return rt::DateTime{rt::Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
                        rt::Time{local.tm_hour, local.tm_min, local.tm_sec, 0}};
}

// Recognises the disk by the type number of the file system that holds the path. of_drive_exists
// rests on this answer, so a null here also makes the other disk queries fail.
std::optional<std::string> nvo_public_function::of_get_drive_type(const std::string& drive) const {
    struct statfs s {};
    if (drive.empty() || drive[0] != '/' || ::statfs(drive.c_str(), &s) != 0) return std::nullopt;
    switch (static_cast<unsigned long>(s.f_type)) {
        case 0x01021994UL: return "RAMDISK";   // tmpfs
        case 0x9660UL: return "CDROM";          // iso9660
        case 0x15013346UL: return "CDROM";      // udf
        case 0x6969UL:                          // nfs
        case 0xFF534D42UL:                      // cifs
        case 0xFE534D42UL:                      // smb2
        // Every FUSE mount is reported as remote, even one whose data is local.
        case 0x65735546UL: return "REMOTE";     // fuse
        case 0x4d44UL: return "REMOVABLE";      // vfat
        default: return "FIXED";
    }
}

long long nvo_public_function::of_get_disk_free_space(const std::string& drive) const {
    if (!of_drive_exists(drive)) return -1;
    struct statvfs s {};
    if (::statvfs(drive.c_str(), &s) != 0) return -1;
    // f_bavail counts the blocks open to unprivileged users, in units of f_frsize: 1000 blocks of
    // 4096 bytes give 4096000. Both are widened first so that the product does not overflow 32
    // bits.
    return static_cast<long long>(s.f_bavail) * static_cast<long long>(s.f_frsize);
}

std::optional<std::string> nvo_public_function::of_get_volume_name(const std::string& drive) const {
    if (!of_drive_exists(drive)) return std::nullopt;
    // The mount point holding the path stands for the volume.
    std::error_code ec;
    // Links are resolved first, so that the walk upwards passes through the real parent folders.
    fs::path p = fs::canonical(drive, ec);
    if (ec) return std::nullopt;
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    while (p.has_parent_path() && p != p.root_path()) {
        struct stat up {};
        // A different device number in the parent means that p is where the file system is
        // mounted. With a disk mounted at "/mnt/usb", "/mnt/usb/a" climbs one step and stops
        // there.
        if (::stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != st.st_dev) break;
        p = p.parent_path();
    }
    return p.string();
}

std::optional<std::string> nvo_public_function::of_get_volume_serial(const std::string& drive) const {
    struct statvfs s {};
    if (!of_drive_exists(drive) || ::statvfs(drive.c_str(), &s) != 0) return std::nullopt;
    return std::to_string(static_cast<unsigned long>(s.f_fsid));
}

std::optional<std::string> nvo_public_function::of_get_user_name() const {
    struct passwd pw {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // A user without an entry gives result 0 with a null pointer, hence both tests. The name lies
    // in the local buffer and is copied before the function returns.
    if (getpwuid_r(::geteuid(), &pw, buffer, sizeof buffer, &found) != 0 || !found) return std::nullopt;
    return std::string(found->pw_name);
}

std::string nvo_public_function::of_get_computer_name() const {
    char name[256] = {};
    // One byte is held back, so the zeroed array stays terminated even when the name is cut.
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

std::optional<std::string> nvo_public_function::of_get_app_path() const {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const std::string s = exe.string();
    // For "/opt/x/app" the position is 7, so the first 7 characters are "/opt/x/"; of_get_app_name
    // uses the same number as the start of "app".
    return s.substr(0, static_cast<std::size_t>(of_last_pos(s, "/", 0, false)));
}

std::optional<std::string> nvo_public_function::of_get_app_name() const {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const std::string s = exe.string();
    return s.substr(static_cast<std::size_t>(of_last_pos(s, "/", 0, false)));
}

std::optional<std::string> nvo_public_function::of_get_temp_path() const {
    std::error_code ec;
    const fs::path t = fs::temp_directory_path(ec);
    if (ec) return std::nullopt;
    const fs::path full = fs::canonical(t, ec);
    if (ec) return std::nullopt;
    std::string s = full.string();
    // A canonical path has no closing slash unless it is the root itself.
    if (s.back() != '/') s += '/';
    return s;
}

bool nvo_public_function::of_set_paper_size(unsigned code, unsigned length, unsigned width) const {
    return rt::dw::setDefaultPaper(code, length, width);
}

bool nvo_public_function::of_set_system_datetime(const rt::DateTime& when) const {
    return rt::setSystemClock(when);
}

bool nvo_public_function::of_ping(const std::string& address) const {
    struct in_addr addr {};
    if (inet_pton(AF_INET, address.c_str(), &addr) != 1 || addr.s_addr == INADDR_NONE) return false;
    // Linux can allow ICMP datagram sockets to ordinary users; where it does not, the raw socket
    // tried next needs a privilege.
    int s = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (s < 0) s = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (s < 0) return false;
    unsigned char packet[sizeof(struct icmphdr) + 20] = {};
    auto* h = reinterpret_cast<struct icmphdr*>(packet);
    h->type = ICMP_ECHO;
    h->un.echo.id = htons(static_cast<uint16_t>(::getpid()));
    h->un.echo.sequence = htons(1);
    std::memset(packet + sizeof(struct icmphdr), ' ', 20);
    uint32_t sum = 0;
    // The checksum adds big-endian 16-bit words while its own field is still zero. The packet is 8
    // + 20 = 28 bytes, an even number, so the pairs cover it completely.
    for (std::size_t i = 0; i + 1 < sizeof packet; i += 2) sum += static_cast<uint32_t>(packet[i] << 8 | packet[i + 1]);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    h->checksum = htons(static_cast<uint16_t>(~sum));
    struct sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr = addr;
    bool replied = false;
    if (::sendto(s, packet, sizeof packet, 0, reinterpret_cast<struct sockaddr*>(&to), sizeof to) > 0) {
        struct pollfd p {s, POLLIN, 0};
        replied = ::poll(&p, 1, 200) > 0 && (p.revents & POLLIN);
    }
    ::close(s);
    return replied;
}

namespace {
std::string& runningLockPath() {
    static std::string path;
    return path;
}
}  // namespace

// Has an effect only until of_is_running takes the lock, as the path is not read after that.
void nvo_public_function::setRunningLockPath(std::string path) { runningLockPath() = std::move(path); }

// Asking also claims: the first successful call takes the lock and answers false, and later calls
// in the process answer true.
bool nvo_public_function::of_is_running() const {
    static int held = -1;
    if (held >= 0) return true;
    std::string path = runningLockPath();
    if (path.empty()) {
        const char* dir = std::getenv("XDG_RUNTIME_DIR");
        path = std::string(dir && *dir ? dir : "/tmp") + "/mealdesk-toolbar-" + std::to_string(::geteuid()) + ".lock";
    }
    // O_CLOEXEC keeps programs started from here from inheriting the descriptor and holding the
    // lock after this one ends. O_NOFOLLOW refuses a link at that name.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // The lock, not the file's existence, is the sign of a running program. The system drops it
    // when the process ends, so a file left behind does no harm.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return true;
    }
    held = fd;  // kept until the process ends, as the lock is the program's
    return false;
}

std::string nvo_public_function::of_browse_folder(unsigned long, const std::string& title) const {
    std::string folder;
    if (rt::getFolder(title, folder) != 1) return {};
    return folder;
}

void nvo_public_function::of_center_window(rt::Window& w) const {
    const rt::Application& a = rt::app();
    // The screen size is converted from pixels so that it can be compared with the window's size.
    // On a 1000-unit width a 400-unit window lands at 300; a window larger than the screen gets a
    // negative position.
    const int sw = rt::pixelsToUnitsX(a.screenWidth), sh = rt::pixelsToUnitsY(a.screenHeight);
    w.setY(static_cast<int>((sh - w.height()) * 0.5));
    w.setX(static_cast<int>((sw - w.width()) * 0.5));
}

double nvo_public_function::of_evaluate(const std::optional<std::string>& expression) const {
    if (!expression || rt::trim(*expression).empty()) return 0;
    Expr e{*expression};
    const double v = e.sum();
    e.blanks();
    // The whole text must be used up: "2+3 4" stops before the 4 and gives 0. A result of 0 can
    // therefore be a true zero, a blank or an unreadable text.
    return e.ok && e.i == expression->size() ? v : 0;
}

bool nvo_public_function::of_remove_directory(const std::string& folder) const {
    // rmdir removes empty folders only.
    return !folder.empty() && ::rmdir(folder.c_str()) == 0;
}

RT_REGISTER_CLASS(nvo_public_function, "nvo_public_function", "nonvisualobject");

}  // namespace toolbar
