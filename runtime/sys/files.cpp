/*
 * Gives the runtime its files, folders, handles and program starts on top of POSIX calls. Names
 * are first brought to forward slashes, and the lookup functions then try the exact name before
 * forgiving the case of letters. Replacing writes go to a temporary name in the target's folder,
 * are flushed and then renamed over the target. Open handles, started children and registered
 * database files are process-wide tables, each behind its own mutex. A database must be registered
 * with addDatabaseFile before opening, copying, moving or saving can refuse its files.
 */
#include "runtime/sys/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <mutex>
#include <set>

#include "runtime/sys/calendar_tm.h"
#include "runtime/sys/text.h"

extern char** environ;

namespace rt {
namespace {

// Folds ASCII letters only and ignores the locale. Bytes of multibyte UTF-8 characters lie outside
// A..Z and pass unchanged, so Chinese names compare byte for byte.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// stat follows symbolic links, so a link whose target is gone counts as absent.
bool pathExists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Looks in the folder of path for an entry whose name equals the last name under the given rule.
std::optional<std::string> searchFolder(const std::string& path, bool wholeNameNoCase) {
    std::string dir = directoryOf(path), name = fileNameOf(path);
    if (name.empty()) return std::nullopt;
    // The extension runs from the last dot and includes it: "Report.TXT" splits into "Report" and
    // ".TXT". A name without a dot has no extension to forgive, so the stricter rule finds nothing
    // for it.
    size_t dot = name.rfind('.');
    std::string_view stem = dot == std::string::npos ? std::string_view(name) : std::string_view(name).substr(0, dot);
    std::string_view ext = dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    std::vector<std::string> hits;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        bool hit;
        if (wholeNameNoCase) {
            hit = equalsNoCase(n, name);
        } else {
            // The stem must match exactly and only the extension may differ in case: "Report.TXT"
            // finds "Report.txt" but not "report.txt". The equal sizes, tested first, keep the
            // later substr within the entry's name.
            hit = dot != std::string::npos && n.size() == name.size() && n.substr(0, stem.size()) == stem &&
                  equalsNoCase(n.substr(stem.size()), ext);
        }
        if (hit) hits.emplace_back(n);
    }
    ::closedir(d);
    if (hits.empty()) return std::nullopt;
    std::sort(hits.begin(), hits.end());  // several candidates: a stable choice
    return dir.empty() ? hits.front() : (dir == "/" ? "/" + hits.front() : dir + "/" + hits.front());
}

// Matches without recursion, remembering only the latest star and how much text it has swallowed.
// For "a.tar.gz" against "*.gz", the first dot matches but 't' is not 'g', so the star takes one
// more byte and the rest is tried again, until the star covers "a.tar".
bool wildcardMatch(std::string_view s, std::string_view p) {
    size_t si = 0, pi = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        if (pi < p.size() && (p[pi] == '?' || fold(p[pi]) == fold(s[si]))) {
            ++si;
            ++pi;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            // Only the latest star needs retrying: whatever an earlier star could give up, the
            // later one can take. mark moves forward on every retry, which is what ends the loop.
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    return pi == p.size();
}

// write may accept fewer bytes than offered, so the loop goes on from where it stopped, and a
// signal's interruption is retried. On false, errno still holds the reason, which callers turn
// into a message.
bool writeAll(int fd, std::string_view data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the file's own fsync does not cover it. Without
// this a power loss could bring the old name back. Failure is ignored because the new file is
// already in place.
void syncFolder(const std::string& path) {
    std::string dir = directoryOf(path);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The process id keeps two processes apart and the counter two calls within one: "report.txt"
// becomes something like ".report.txt.tmp4711-0".
std::string tempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return temporaryNameBeside(path, ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

// --- handles ---

struct OpenFile {
    int fd = -1;
    FileMode mode = FileMode::Line;
    FileAccess access = FileAccess::Read;
    std::string buffer;  // read-ahead for line mode
    // Set once read returns 0. The buffer may still hold bytes then, and they are handed out
    // before kFileEnd is reported.
    bool eof = false;
};

// Function-local statics are built on first use, so the tables work even when called from another
// static initializer. Hold this mutex for as long as a reference into handles() is in use.
std::mutex& handlesMutex() {
    static std::mutex m;
    return m;
}
std::map<int, OpenFile>& handles() {
    static std::map<int, OpenFile> h;
    return h;
}

// --- programs ---

std::mutex& childrenMutex() {
    static std::mutex m;
    return m;
}
std::set<pid_t>& children() {
    static std::set<pid_t> c;
    return c;
}

// Collects the exit status of programs started earlier that have ended, so none lingers as a zombie.
void reapChildren() {
    std::lock_guard<std::mutex> lock(childrenMutex());
    for (auto it = children().begin(); it != children().end();) {
        int status;
        // WNOHANG returns 0 for a program still running, which then stays in the set for a later
        // round.
        pid_t r = ::waitpid(*it, &status, WNOHANG);
        // ECHILD means the child was already collected elsewhere. Without erasing it, its number
        // would stay in the set for good.
        if (r == *it || (r < 0 && errno == ECHILD))
            it = children().erase(it);
        else
            ++it;
    }
}

std::atomic<int> gScreenWidth{1280};
std::atomic<int> gScreenHeight{1024};

}  // namespace

// --- paths ----------------------------------------------------------------------------------------------------

std::string portablePath(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\') c = '/';
        // Runs of slashes collapse, so pics\a//b becomes pics/a/b. A trailing slash is kept;
        // writeTargetRefusal uses it to tell that no file name was given.
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and "b.txt" gives an empty string that stands for the
// current folder. Callers must turn that empty string into "." before a system call.
std::string directoryOf(std::string_view path) {
    std::string p = portablePath(path);
    size_t slash = p.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return p.substr(0, slash);
}

// A path ending in a slash has an empty file name, which searchFolder answers with nullopt.
std::string fileNameOf(std::string_view path) {
    std::string p = portablePath(path);
    size_t slash = p.rfind('/');
    return slash == std::string::npos ? p : p.substr(slash + 1);
}

// An exact name wins, and only then may the extension's case differ. The result can be a folder or
// a device, so callers that need a plain file test for it themselves.
std::optional<std::string> findFile(std::string_view path) {
    std::string p = portablePath(path);
    if (p.empty()) return std::nullopt;
    if (pathExists(p)) return p;
    return searchFolder(p, false);
}

// Goes from the strictest rule to the loosest. With "DATA.txt" and "Data.TXT" in the folder,
// "Data.txt" finds "Data.TXT" by its exact stem; the loosest rule alone would sort "DATA.txt"
// first and take that.
std::optional<std::string> findFileNoCase(std::string_view path) {
    std::string p = portablePath(path);
    if (p.empty()) return std::nullopt;
    if (pathExists(p)) return p;
    if (auto f = searchFolder(p, false)) return f;
    return searchFolder(p, true);
}

// A name that is not found comes back normalized so that it can be created. A write to
// "report.txt" therefore reuses an existing "report.TXT" instead of putting a second file beside
// it.
std::string resolvePath(std::string_view path) {
    auto f = findFile(path);
    return f ? *f : portablePath(path);
}

// --- whole files ----------------------------------------------------------------------------------------------

std::optional<std::string> readWholeFile(const std::string& path) {
    // Opened without waiting: a FIFO in the file's place would wait for a writer for ever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st;
    // The descriptor is examined rather than the path, so the file judged here is the very one
    // read below.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

// Readers of path see the old content or the new, not a half-written mix, because the data is
// complete and flushed under another name before the rename. The temporary file sits in the same
// folder since rename cannot cross file systems.
bool writeFileAtomic(const std::string& path, std::string_view data, std::string* error) {
    auto fail = [&](const std::string& what, const std::string& tmp) {
        // Kept first, because unlink and building the message can overwrite errno.
        int e = errno;
        if (!tmp.empty()) ::unlink(tmp.c_str());
        if (error) *error = what + ": " + std::strerror(e);
        errno = e;  // the caller may tell the reason in its own words
        return false;
    };
    mode_t mode = 0644;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        // The rename would put a file in place of a folder, a device or a pipe.
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return fail("cannot write " + path, "");
        }
        // The new file asks for the permission bits of the one it replaces, or 0644 when there is
        // none. The umask can still narrow them at open.
        mode = st.st_mode & 07777;
    }
    std::string tmp = tempNameFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return fail("cannot create " + tmp, "");
    if (!writeAll(fd, data) || ::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return fail("cannot write " + tmp, tmp);
    }
    // Some file systems report a failed write only at close, so this result counts too. The
    // descriptor is given up either way and must not be closed again.
    if (::close(fd) != 0) return fail("cannot write " + tmp, tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace " + path, tmp);
    syncFolder(path);
    return true;
}

std::string temporaryNameBeside(const std::string& path, std::string_view tag, std::size_t reserve) {
    const std::string dir = directoryOf(path);
    std::string name = fileNameOf(path);
    std::size_t limit = NAME_MAX;
    if (long m = ::pathconf(dir.empty() ? "." : dir.c_str(), _PC_NAME_MAX); m > 0) limit = static_cast<std::size_t>(m);
    // The extra 1 is the leading dot, and reserve keeps room for what the caller appends later.
    // With a limit of 255, a 12-byte tag and no reserve, 13 bytes are taken and 242 remain for the
    // name. With no room left, the result is just the dot and the tag.
    const std::size_t taken = tag.size() + 1 + reserve;
    const std::size_t room = limit > taken ? limit - taken : 0;
    if (name.size() > room) {
        // Cut at a character's start, so the shortened name stays valid UTF-8.
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        // The loop steps back over continuation bytes. If a 3-byte character occupies offsets 240
        // to 242 and room is 242, cut moves from its last byte to 240 and the whole character is
        // dropped.
        name.resize(cut);
    }
    std::string out = dir.empty() ? std::string() : (dir == "/" ? dir : dir + "/");
    return out + "." + name + std::string(tag);
}

// O_EXCL makes this fail when the name exists, even as a link. The caller owns the descriptor and
// must keep it open while the file is in use: the lock ends with it, and removeAbandonedFiles
// takes an unlocked file for abandoned.
int createLockedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    ::fchmod(fd, 0600);  // whatever the umask
    ::flock(fd, LOCK_EX);
    return fd;
}

void removeAbandonedFiles(const std::string& dir, std::string_view prefix, std::string_view suffix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Names are gathered first and removed after the loop, so the folder does not change beneath
    // the iterator.
    std::vector<fs::path> abandoned;
    static constexpr std::string_view logs[] = {"-journal", "-wal", "-shm"};
    for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) continue;
        bool isLog = false;
        for (std::string_view log : logs)
            if (name.size() > prefix.size() + log.size() && name.ends_with(log)) {
                // A log is judged by its base file. While the base exists the log is left alone
                // here; when the base's own turn comes, its lock decides for both.
                isLog = true;
                // A log whose file is gone (its run removed the file, or a cleanup did) goes too.
                const std::string base = name.substr(0, name.size() - log.size());
                std::error_code e;
                if (base.ends_with(suffix) && !fs::exists(entry.path().parent_path() / base, e))
                    abandoned.push_back(entry.path());
            }
        // The length test stops prefix and suffix from sharing characters: with "ab" and "bc", the
        // name "abc" passes both comparisons but is shorter than 4 and is skipped.
        if (isLog || !name.ends_with(suffix) || name.size() < prefix.size() + suffix.size()) continue;
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        // The kernel drops a flock when its holder's descriptor closes, even after a crash, so
        // getting the lock means no running owner holds it. LOCK_NB makes a held lock fail at once
        // instead of waiting.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            abandoned.push_back(entry.path());
            for (std::string_view log : logs) abandoned.push_back(entry.path().string() + std::string(log));
        }
        ::close(fd);
    }
    // Logs were listed without checking that they exist. fs::remove just returns false for a name
    // that is missing or was already removed.
    for (const auto& p : abandoned) fs::remove(p, ec);
}

// --- the database's own files ---------------------------------------------------------------------------------

namespace {

std::mutex& databaseFilesMutex() {
    static std::mutex m;
    return m;
}
// Registered files, absolute, once per open connection.
std::multiset<std::string>& databaseFiles() {
    static std::multiset<std::string> f;
    return f;
}

// The folder's canonical path and the name: the identity of a name that may not exist yet.
std::optional<std::pair<std::string, std::string>> canonicalPlace(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(path), ec);
    if (ec) return std::nullopt;
    p = p.lexically_normal();
    // A path that ends in a slash names no file and has no identity here.
    if (!p.has_filename()) return std::nullopt;
    // Links are resolved in the folder part only, and the last name stays as written. With no
    // links involved, "/data/x/../a.db" yields the pair "/data" and "a.db".
    fs::path dir = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) return std::nullopt;
    return std::make_pair(dir.string(), p.filename().string());
}

}  // namespace

// The path is made absolute now, so a later changeDirectory does not alter which file is meant.
// Each call needs its own removeDatabaseFile, as entries are counted once per connection.
void addDatabaseFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec);
    std::lock_guard<std::mutex> lock(databaseFilesMutex());
    databaseFiles().insert(ec ? path : p.lexically_normal().string());
}

void removeDatabaseFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path p = fs::absolute(fs::path(path), ec);
    std::lock_guard<std::mutex> lock(databaseFilesMutex());
    // The key is computed the same way as when adding, so a relative path must be given from the
    // same current folder.
    auto it = databaseFiles().find(ec ? path : p.lexically_normal().string());
    // Erasing by iterator takes out one registration. Erasing by value would drop those of other
    // connections to the same file.
    if (it != databaseFiles().end()) databaseFiles().erase(it);
}

bool isDatabaseFile(std::string_view path) {
    const std::string p = portablePath(path);
    if (p.empty()) return false;
    // The list is copied under the lock and examined afterwards, so no other thread waits on the
    // stat calls below.
    std::vector<std::string> files;
    {
        std::lock_guard<std::mutex> lock(databaseFilesMutex());
        files.assign(databaseFiles().begin(), databaseFiles().end());
    }
    if (files.empty()) return false;
    struct stat picked;
    const bool exists = ::stat(p.c_str(), &picked) == 0;
    const auto place = canonicalPlace(p);
    for (const std::string& db : files) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            const std::string own = db + suffix;
            struct stat st;
            // Equal device and inode numbers mean the same file under whatever name, which catches
            // symbolic and hard links that a comparison of names would miss.
            if (exists && ::stat(own.c_str(), &st) == 0 && st.st_dev == picked.st_dev && st.st_ino == picked.st_ino)
                return true;
            // A name not there yet (a -wal checkpointed away, say) is the database's when it would be.
            if (place && place == canonicalPlace(own)) return true;
        }
    }
    return false;
}

std::string databaseFileRefusal(std::string_view path) {
    return "“" + std::string(path) + "”是正在使用的数据库文件，不能选用。";
}

// --- paths a person names ---------------------------------------------------------------------------------------

namespace {

bool endsWithNoCase(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && equalsNoCase(s.substr(s.size() - end.size()), end);
}

// The program's folders: the program directory and every open database's folder, canonical.
std::vector<std::filesystem::path> programFolders() {
    namespace fs = std::filesystem;
    // "." is read afresh at each call, so after changeDirectory the new current folder is the one
    // considered.
    std::vector<std::string> dirs{"."};
    {
        std::lock_guard<std::mutex> lock(databaseFilesMutex());
        for (const std::string& db : databaseFiles()) dirs.push_back(directoryOf(db).empty() ? "." : directoryOf(db));
    }
    std::vector<fs::path> out;
    for (const std::string& d : dirs) {
        std::error_code ec;
        fs::path c = fs::canonical(d, ec);
        // Folders that do not exist fail canonical and are left out. Duplicates are dropped
        // because a database often lies in the current folder, and each folder costs the caller a
        // directory scan.
        if (!ec && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(std::move(c));
    }
    return out;
}

// A settings file or the key store (with the file its writers lock), by its name.
bool isSettingsName(std::string_view name) {
    return endsWithNoCase(name, ".ini") || equalsNoCase(name, "registry.dat") || equalsNoCase(name, "registry.dat.lock");
}

}  // namespace

// Tests from cheap to costly: the running executable by inode, then the pictures folder and
// settings names by path, and last the settings files by inode. The tests by path also cover names
// that do not exist yet.
bool isProgramFile(std::string_view path) {
    namespace fs = std::filesystem;
    const std::string p = portablePath(path);
    if (p.empty()) return false;
    std::error_code ec;
    // What the path names: links followed where they exist, the rest of the name as written.
    fs::path named = fs::weakly_canonical(fs::absolute(fs::path(p), ec), ec);
    if (ec) return false;
    struct stat picked {};
    const bool exists = ::stat(p.c_str(), &picked) == 0;
    if (exists) {
        struct stat self {};
        const std::string program = programFile();
        if (!program.empty() && ::stat(program.c_str(), &self) == 0 && self.st_dev == picked.st_dev &&
            self.st_ino == picked.st_ino)
            return true;
    }
    for (const fs::path& folder : programFolders()) {
        const fs::path pics = folder / "pics";
        // Paths are compared component by component, not as text: "/app/pics/a.bmp" lies within
        // "/app/pics", while "/app/pics2/a.bmp" does not.
        const auto [end, _] = std::mismatch(pics.begin(), pics.end(), named.begin(), named.end());
        if (end == pics.end()) return true;  // the pictures folder or a file below it
        if (named.parent_path() == folder && isSettingsName(named.filename().string())) return true;
        if (!exists || !S_ISREG(picked.st_mode)) continue;
        // A hard link to a settings file may carry another name or lie in another folder, so the
        // picked file's inode is compared with that of each settings file found here.
        for (const auto& entry : fs::directory_iterator(folder, ec)) {
            struct stat st {};
            if (isSettingsName(entry.path().filename().string()) && ::stat(entry.path().c_str(), &st) == 0 &&
                st.st_dev == picked.st_dev && st.st_ino == picked.st_ino)
                return true;
        }
    }
    return false;
}

std::string programFileRefusal(std::string_view path) {
    return "“" + std::string(path) + "”是本程序自己的文件(设置或图片)，不能选用，请另选一个文件名。";
}

std::string notAPlainFile(std::string_view path) {
    const std::string p = portablePath(path);
    struct stat st {};
    if (p.empty() || ::stat(p.c_str(), &st) != 0) return "文件不存在";
    // writeTargetRefusal cuts the opening 所选的 off these messages by its length, so a change to
    // that wording must be made in both places.
    if (S_ISDIR(st.st_mode)) return "所选的是文件夹,不是文件";
    if (S_ISFIFO(st.st_mode)) return "所选的是管道(FIFO),不是普通文件";
    if (!S_ISREG(st.st_mode)) return "所选的不是普通文件(是设备或套接字)";
    return {};
}

// Returns an empty string when the target may be written, otherwise the message to show. The
// database and program tests come before the stat because they also refuse names that do not exist
// yet. Messages quote the path as given, while the tests use the normalized one.
std::string writeTargetRefusal(std::string_view path) {
    const std::string p = portablePath(path);
    if (p.empty() || p.back() == '/') return "没有给出文件名,请输入一个文件名。";
    if (isDatabaseFile(p)) return databaseFileRefusal(path);
    if (isProgramFile(p)) return programFileRefusal(path);
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return "“" + std::string(path) + "”是文件夹,不是文件,请在文件夹中输入一个文件名。";
        if (!S_ISREG(st.st_mode)) return "“" + std::string(path) + "”" + notAPlainFile(p).substr(std::strlen("所选的")) +
                                         ",不能写入,请另选一个文件名。";
        // A plain file that already exists proves its folder and its name length, so the checks
        // below are for new names only.
        return {};
    }
    const std::string dir = directoryOf(p).empty() ? "." : directoryOf(p);
    if (::stat(dir.c_str(), &st) != 0)
        return "文件夹“" + directoryOf(path) + "”不存在,请先建立这个文件夹或另选一个文件夹。";
    if (!S_ISDIR(st.st_mode)) return "“" + directoryOf(path) + "”不是文件夹,请另选一个文件夹。";
    const long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    // The limit counts bytes, not characters: 255 bytes hold 85 Chinese characters of three bytes
    // each.
    if (fileNameOf(p).size() > static_cast<std::size_t>(nameMax > 0 ? nameMax : NAME_MAX))
        return "文件名太长,请换一个短一些的文件名。";
    return {};
}

std::string readSourceRefusal(std::string_view path) {
    if (isDatabaseFile(path)) return databaseFileRefusal(path);
    return notAPlainFile(path);
}

// The phrases carry no closing punctuation because writeFailure appends them to a sentence naming
// the file. Errors are grouped by what the user can do about them.
std::string systemErrorWords(int e) {
    switch (e) {
        case EACCES:
        case EPERM: return "没有权限,请另选一个文件夹或请管理员给予权限";
        case EROFS: return "磁盘是只读的,请另选一个磁盘";
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return "磁盘空间不足,请腾出磁盘空间或另选一个磁盘";
        case ENOENT:
        case ENOTDIR: return "文件夹不存在,请先建立这个文件夹或另选一个文件夹";
        case EISDIR: return "同名的文件夹已存在,请另选一个文件名";
        case EBUSY:
        case ETXTBSY: return "文件正被使用,请关闭使用它的程序后再试";
        case ENAMETOOLONG: return "文件名太长,请换一个短一些的文件名";
        case EIO: return "磁盘读写出错,请检查磁盘或另选一个磁盘";
        default: return "系统错误 " + std::to_string(e) + ",请另选一个文件夹再试";
    }
}

std::string writeFailure(std::string_view path, int e) {
    return "无法写入文件“" + std::string(path) + "”：" + systemErrorWords(e);
}

// Prepares a save in stages: the bytes collect in a temporary file beside the target, and commit
// renames it into place. Until then the target is untouched. The temporary file's 0600 mode
// travels with the rename, whereas writeFileAtomic asks for the old file's mode.
UserFile::UserFile(std::string path) : path_(portablePath(path)) {
    error_ = writeTargetRefusal(path);  // naming the path as the user wrote it
    if (!error_.empty()) return;
    temp_ = tempNameFor(path_);
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = writeFailure(path_, errno);
        // Nothing was created, so the name is forgotten. Otherwise the destructor would unlink a
        // file that belongs to someone else, such as the one that made O_EXCL fail.
        temp_.clear();
        return;
    }
    ::fchmod(fd_, 0600);  // whatever the umask
}

// An object dropped without a successful commit leaves no temporary file behind.
UserFile::~UserFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_ && !temp_.empty()) ::unlink(temp_.c_str());
}

bool UserFile::write(std::string_view bytes) {
    if (!ok()) return false;
    if (!writeAll(fd_, bytes)) failWith(errno);
    return ok();
}

void UserFile::fail(const std::string& why) {
    // The first reason is kept, since later failures tend to follow from it. An empty reason is
    // replaced by the disk error text, so error_ is not left empty after a failure.
    if (error_.empty()) error_ = why.empty() ? writeFailure(path_, EIO) : why;
}

void UserFile::failWith(int e) { fail(writeFailure(path_, e)); }

bool UserFile::commit() {
    if (!ok() || committed_) return false;
    if (::fsync(fd_) != 0) {
        failWith(errno);
        return false;
    }
    const int fd = fd_;
    // Cleared before the close, because the descriptor is gone even if close reports an error. The
    // destructor would otherwise close the number again, which another thread may have been given
    // by then.
    fd_ = -1;
    if (::close(fd) != 0) {
        failWith(errno);
        return false;
    }
    // Judged again at the last moment: a pipe or a device put in the target's place meanwhile stays.
    if (std::string why = writeTargetRefusal(path_); !why.empty()) {
        fail(why);
        return false;
    }
    if (::rename(temp_.c_str(), path_.c_str()) != 0) {
        failWith(errno);
        return false;
    }
    // From here temp_ no longer names this object's file, so the destructor must not unlink it,
    // and a second commit is refused.
    committed_ = true;
    syncFolder(path_);
    return true;
}

bool writeUserFile(const std::string& path, std::string_view data, std::string* error) {
    UserFile f(path);
    const bool done = f.write(data) && f.commit();
    if (!done && error) *error = f.error();
    return done;
}

// --- handles ----------------------------------------------------------------------------------------------------

int fileOpen(std::string_view path, FileMode mode, FileAccess access, WriteMode writeMode) {
    std::string p = resolvePath(path);
    // Folders and database files are refused before the open, because O_TRUNC would already have
    // emptied the file by the time it could be examined.
    if (p.empty() || isDirectory(p) || isDatabaseFile(p)) return -1;
    int flags = O_CLOEXEC;
    if (access == FileAccess::Read)
        flags |= O_RDONLY;
    else
        flags |= O_WRONLY | O_CREAT | (writeMode == WriteMode::Append ? O_APPEND : O_TRUNC);
    // Opened without waiting and kept only when it is a plain file: a pipe would wait for its other end, a
    // device be read without end.
    int fd = ::open(p.c_str(), flags | O_NONBLOCK, 0644);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::lock_guard<std::mutex> lock(handlesMutex());
    // Takes the lowest free number from 1: with 1 and 3 open, the next handle is 2. Numbers are
    // reused after fileClose, so a handle kept past its close may come to mean another file.
    int h = 1;
    while (handles().count(h)) ++h;
    OpenFile f;
    f.fd = fd;
    f.mode = mode;
    f.access = access;
    handles()[h] = std::move(f);
    return h;
}

long long fileRead(int handle, std::string& out) {
    std::lock_guard<std::mutex> lock(handlesMutex());
    auto it = handles().find(handle);
    if (it == handles().end() || it->second.access != FileAccess::Read) return -1;
    OpenFile& f = it->second;
    auto fillBuffer = [&]() -> int {  // 1 more data, 0 end, -1 error
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(f.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return -1;
            if (n == 0) {
                f.eof = true;
                return 0;
            }
            f.buffer.append(buf, static_cast<size_t>(n));
            return 1;
        }
    };
    if (f.mode == FileMode::Stream) {
        // Reads on until a whole chunk is buffered or the file ends, so a chunk shorter than
        // kStreamChunk is the last one.
        while (!f.eof && static_cast<long long>(f.buffer.size()) < kStreamChunk)
            if (fillBuffer() < 0) return -1;
        if (f.buffer.empty()) return kFileEnd;
        size_t n = std::min(f.buffer.size(), static_cast<size_t>(kStreamChunk));
        out = f.buffer.substr(0, n);
        f.buffer.erase(0, n);
        return static_cast<long long>(n);
    }
    size_t nl;
    // For a file holding "ab\r\ncd", the first call returns "ab" and keeps "cd". The second meets
    // the end and returns "cd", and the third reports kFileEnd. An empty line returns 0.
    while ((nl = f.buffer.find('\n')) == std::string::npos && !f.eof)
        if (fillBuffer() < 0) return -1;
    if (nl == std::string::npos) {
        if (f.buffer.empty()) return kFileEnd;
        out = std::move(f.buffer);  // a last line without a line break
        f.buffer.clear();
    } else {
        out = f.buffer.substr(0, nl);
        f.buffer.erase(0, nl + 1);
    }
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return static_cast<long long>(out.size());
}

long long fileWrite(int handle, std::string_view text) {
    std::lock_guard<std::mutex> lock(handlesMutex());
    auto it = handles().find(handle);
    if (it == handles().end() || it->second.access != FileAccess::Write) return -1;
    std::string data(text);
    // Text and line break go out through one writeAll. The result counts only the caller's text:
    // "Hello" in line mode writes 6 bytes and returns 5.
    if (it->second.mode == FileMode::Line) data += '\n';
    if (!writeAll(it->second.fd, data)) return -1;
    return static_cast<long long>(text.size());
}

bool appendCp936(std::string_view path, std::string_view utf8) {
    // Stream mode adds no line break, so the caller includes one where it is wanted.
    const int h = fileOpen(path, FileMode::Stream, FileAccess::Write, WriteMode::Append);
    if (h < 1) return false;
    const bool written = fileWrite(h, toGb18030(utf8)) >= 0;
    fileClose(h);
    return written;
}

int fileClose(int handle) {
    std::lock_guard<std::mutex> lock(handlesMutex());
    auto it = handles().find(handle);
    if (it == handles().end()) return -1;
    int r = ::close(it->second.fd);
    // The entry goes even when close fails, since the descriptor cannot be used again and the
    // handle number should become free.
    handles().erase(it);
    return r == 0 ? 1 : -1;
}

// --- files and folders ----------------------------------------------------------------------------------------

bool fileExists(std::string_view path) {
    auto f = findFile(path);
    return f && isRegularFile(*f);
}

bool fileDelete(std::string_view path) {
    auto f = findFile(path);
    return f && isRegularFile(*f) && ::unlink(f->c_str()) == 0;
}

long long fileLength(std::string_view path) {
    auto f = findFile(path);
    struct stat st;
    if (!f || ::stat(f->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

// -1 puts the failure on the source, -2 on the target. The source is read before an existing
// target is refused, so an unreadable source gives -1 even then. The whole content passes through
// memory.
int fileCopy(std::string_view from, std::string_view to, bool replace) {
    auto src = findFile(from);
    if (!src || !isRegularFile(*src) || isDatabaseFile(*src)) return -1;
    std::string dst = resolvePath(to);
    if (isDirectory(dst) || isDatabaseFile(dst)) return -2;
    auto data = readWholeFile(*src);
    if (!data) return -1;
    if (!replace && pathExists(dst)) return -2;
    return writeFileAtomic(dst, *data) ? 1 : -2;
}

int fileMove(std::string_view from, std::string_view to) {
    auto src = findFile(from);
    if (!src || !isRegularFile(*src) || isDatabaseFile(*src)) return -1;
    std::string dst = resolvePath(to);
    if (isDirectory(dst) || isDatabaseFile(dst)) return -2;
    if (::rename(src->c_str(), dst.c_str()) == 0) {
        syncFolder(dst);
        return 1;
    }
    // EXDEV means the two names lie on different file systems, where rename cannot work and a copy
    // must do. Since rename replaces an existing target, the copy does too, and the source is
    // removed only after the copy succeeded.
    if (errno != EXDEV) return -2;
    int r = fileCopy(*src, dst, true);
    if (r != 1) return r;
    ::unlink(src->c_str());
    return 1;
}

std::optional<DateTime> fileModified(std::string_view path) {
    auto f = findFile(path);
    struct stat st;
    if (!f || ::stat(f->c_str(), &st) != 0) return std::nullopt;
    std::tm tm{};
    time_t t = st.st_mtim.tv_sec;
    if (!::localtime_r(&t, &tm)) return std::nullopt;
    // tm counts years from 1900 and months from 0, so 124 and 0 become January 2024. The
    // nanoseconds are cut down to microseconds.
    return DateTime{Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday},
                    Time{tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(st.st_mtim.tv_nsec / 1000)}};
}

long long freeDiskSpace(std::string_view path) {
    std::string p = portablePath(path);
    struct statvfs vfs;
    if (::statvfs(p.empty() ? "." : p.c_str(), &vfs) != 0) return -1;
    // f_bavail leaves out the blocks reserved for the superuser, so this is what an ordinary user
    // can fill. It is counted in units of f_frsize.
    return static_cast<long long>(vfs.f_bavail) * static_cast<long long>(vfs.f_frsize);
}

std::string programFile() {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        // readlink neither ends the text with a zero nor says that it was cut. A result that fills
        // the buffer may be incomplete, so it is read again with twice the room.
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string tempDirectory() {
    const char* t = std::getenv("TMPDIR");
    std::string dir = t && *t ? t : "/tmp";
    // The result ends in a slash, so a file name can be appended directly.
    if (dir.back() != '/') dir += '/';
    return dir;
}

int directoryCreate(std::string_view path) {
    std::string p = portablePath(path);
    // Only the last folder of the path is made. A missing parent gives -1, and so does a folder
    // that already exists.
    return !p.empty() && ::mkdir(p.c_str(), 0755) == 0 ? 1 : -1;
}

bool directoryExists(std::string_view path) {
    std::string p = portablePath(path);
    return !p.empty() && isDirectory(p);
}

int directoryDelete(std::string_view path) {
    std::string p = portablePath(path);
    // rmdir refuses a folder that still has entries, so files are not lost through this call.
    return !p.empty() && ::rmdir(p.c_str()) == 0 ? 1 : -1;
}

std::string getCurrentDirectory() {
    std::vector<char> buf(PATH_MAX);
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) return buf.data();
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
}

int changeDirectory(std::string_view path) {
    std::string p = portablePath(path);
    // The current folder belongs to the whole process, so this changes what relative paths mean in
    // every thread.
    return !p.empty() && ::chdir(p.c_str()) == 0 ? 1 : -1;
}

std::vector<std::string> listFiles(std::string_view folder, std::string_view pattern) {
    std::vector<std::string> out;
    std::string dir = portablePath(folder);
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return out;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // Tested with the folder in front, because the entry's bare name would be looked up in the
        // current folder. Links to plain files count, while folders and devices do not.
        if (!isRegularFile((dir.empty() ? std::string(".") : dir) + "/" + name)) continue;
        if (wildcardMatch(name, pattern)) out.push_back(name);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
}

// --- programs -------------------------------------------------------------------------------------------------

int run(const std::string& program, const std::vector<std::string>& args, int* pid) {
    // Ended children are collected at each start, so no signal handler is needed. One that ends
    // after the last start stays uncollected until the next.
    reapChildren();
    if (program.empty()) return -1;
    // A name with a slash of either kind is a path and goes through the file lookup. A bare name
    // is left as it is, so that posix_spawnp searches PATH for it.
    std::string prog = program.find('/') != std::string::npos || program.find('\\') != std::string::npos
                           ? resolvePath(program)
                           : program;
    // The pointers refer into prog and args, which must stay unchanged until the spawn returns.
    // The list has to end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(prog.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp reports a program that cannot be executed as an error of its own
    int r = ::posix_spawnp(&child, prog.c_str(), nullptr, nullptr, argv.data(), environ);
    if (r != 0) return -1;
    {
        std::lock_guard<std::mutex> lock(childrenMutex());
        children().insert(child);
    }
    if (pid) *pid = static_cast<int>(child);
    return 1;
}

// Quotes group blanks and are themselves dropped; there is no escape character. The line a "b c"d
// "" gives three words: a, then b cd, then an empty one. An unclosed quote runs to the end of the
// line.
std::vector<std::string> splitCommandLine(std::string_view line) {
    std::vector<std::string> words;
    std::string cur;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) words.push_back(cur);
            cur.clear();
            inWord = false;
        } else {
            cur += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(cur);
    return words;
}

// --- environment ----------------------------------------------------------------------------------------------

void setScreenSize(int width, int height) {
    // Zero or a negative size leaves the earlier value, and each dimension is judged on its own.
    if (width > 0) gScreenWidth = width;
    if (height > 0) gScreenHeight = height;
}

int screenWidth() { return gScreenWidth; }
int screenHeight() { return gScreenHeight; }

std::string userName() {
    struct passwd pw;
    struct passwd* res = nullptr;
    char buf[4096];
    // The user database, asked for the effective user, comes before the USER variable, which
    // anyone can set. With neither, the name is empty.
    if (::getpwuid_r(::geteuid(), &pw, buf, sizeof buf, &res) == 0 && res && res->pw_name) return res->pw_name;
    const char* u = std::getenv("USER");
    return u ? u : "";
}

std::string computerName() {
    char buf[256] = {};
    // A name too long for the buffer may come back without a closing zero. The zeroed array and
    // the byte held back supply one.
    if (::gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

std::optional<long long> localClockSeconds(const DateTime& when) {
    if (!when.valid()) return std::nullopt;
    std::tm t = calendarTm(when);
    // -1 lets mktime work out whether daylight saving applies. With 0, a summer time would be read
    // as standard time and come out an hour off where clocks change.
    t.tm_isdst = -1;
    const time_t secs = ::mktime(&t);
    // mktime reports failure as -1, so the one real second before the epoch is refused as well.
    if (secs == static_cast<time_t>(-1)) return std::nullopt;
    return static_cast<long long>(secs);
}

bool setSystemClock(const DateTime& when) {
    const auto secs = localClockSeconds(when);
    if (!secs) return false;
    // The clock is set to the whole second, and microseconds in when are dropped. Setting it takes
    // a system privilege; without it the call fails and the result is false.
    const struct timespec ts{static_cast<time_t>(*secs), 0};
    return ::clock_settime(CLOCK_REALTIME, &ts) == 0;
}

}  // namespace rt
