/*
 * Keeps a Windows-style registry tree, keys with typed values under them, in one text file, and
 * lets providers take over parts of the tree. A key path is first brought into canonical form,
 * then mounted() decides whether a provider answers for it or the file does. Reads use current(),
 * which reloads the cached tree when the file's stamp changes. Changes go through write(), which
 * rereads the file under a lock, applies a change function and replaces the file. The tree is
 * ordered by case-folded path, while each entry keeps its own spelling. The cache, mounts and
 * error texts are guarded by one recursive mutex.
 */
#include "runtime/sys/registry.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>

#include "runtime/sys/files.h"

namespace rt {
namespace {

// The first line of a store must equal this text exactly, tab included; load() reports a file that
// starts otherwise as corrupt.
constexpr std::string_view kHeader = "mealdesk-keystore\t1";

// Folds ASCII letters only, one byte for one byte, so UTF-8 sequences pass unchanged and a folded
// path has the same length as its source. keys() and mounted() rely on that when they apply
// offsets from a folded path to the unfolded one.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = fold(c);
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

// Splits at backslashes and drops empty pieces, so doubled, leading and trailing backslashes make
// no difference. The views point into the caller's string, which must outlive them.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t bs = path.find('\\', start);
        std::string_view part = path.substr(start, bs == std::string_view::npos ? std::string_view::npos : bs - start);
        if (!part.empty()) parts.push_back(part);
        if (bs == std::string_view::npos) break;
        start = bs + 1;
    }
    return parts;
}

// Escapes control bytes, DEL and the percent sign as %XX, so that no tab or line break inside a
// name or text can be mistaken for a field or line end. For example, "50%" followed by a tab
// becomes "50%25%09". Bytes from 0x80 up are written as they are.
std::string encode(std::string_view s) {
    std::string out;
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '%') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = fold(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses encode(). Fails when a percent sign is not followed by two hex digits, also at the end
// of the text; out may then hold the part decoded so far.
bool decode(std::string_view s, std::string& out) {
    out.clear();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        int h1 = i + 1 < s.size() ? hexDigit(s[i + 1]) : -1;
        int h2 = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
        if (h1 < 0 || h2 < 0) return false;
        out += static_cast<char>(h1 * 16 + h2);
        // Skips the two digits; the loop's own increment steps over the percent sign.
        i += 2;
    }
    return true;
}

std::string toHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        unsigned char u = static_cast<unsigned char>(c);
        out += digits[u >> 4];
        out += digits[u & 15];
    }
    return out;
}

// An odd number of digits or a non-hex character fails. Empty input is valid and gives empty
// bytes, so a zero-length binary value survives a write and a read.
bool fromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int h1 = hexDigit(hex[i]), h2 = hexDigit(hex[i + 1]);
        if (h1 < 0 || h2 < 0) return false;
        out += static_cast<char>(h1 * 16 + h2);
    }
    return true;
}

// Keeps empty fields, unlike components(). A value line with an empty name and empty text still
// splits into the four fields that load() expects.
std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> f;
    size_t start = 0;
    for (;;) {
        size_t t = line.find('\t', start);
        f.push_back(line.substr(start, t == std::string_view::npos ? std::string_view::npos : t - start));
        if (t == std::string_view::npos) break;
        start = t + 1;
    }
    return f;
}

// A fingerprint of the file from its device, inode, size and modification time down to
// nanoseconds. current() and write() compare or keep it to tell whether the cached tree still
// matches the disk. Any failed stat gives "missing", not just an absent file.
std::string stampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return "missing";
    char buf[128];
    std::snprintf(buf, sizeof buf, "%llu:%llu:%lld:%lld.%ld", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino), static_cast<long long>(st.st_size),
                  static_cast<long long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec);
    return buf;
}

// Holds an exclusive lock on "<store>.lock" for the duration of one write.
class WriteLock {
public:
    // The lock sits on a file of its own because the store is replaced by each write: a lock held
    // on the old store file would not stop a process that opens the new one. flock waits until any
    // other holder lets go. The lock file stays in place afterwards.
    explicit WriteLock(const std::string& path) {
        fd_ = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ < 0) error_ = std::strerror(errno);
    }
    ~WriteLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    bool ok() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace

// Gives the one spelling under which a key is looked up: the long root name, then the parts joined
// by single backslashes in the caller's case. "hkcu\Software\\App\" becomes
// "HKEY_CURRENT_USER\Software\App". An empty path, an unknown root or a control character below
// the root gives nullopt.
std::optional<std::string> Registry::canonicalKey(std::string_view key) {
    static const std::pair<const char*, const char*> roots[] = {
        {"HKEY_CLASSES_ROOT", "HKCR"}, {"HKEY_CURRENT_USER", "HKCU"},    {"HKEY_LOCAL_MACHINE", "HKLM"},
        {"HKEY_USERS", "HKU"},         {"HKEY_CURRENT_CONFIG", "HKCC"},
    };
    auto parts = components(key);
    if (parts.empty()) return std::nullopt;
    std::string out;
    for (const auto& r : roots)
        if (equalsNoCase(parts[0], r.first) || equalsNoCase(parts[0], r.second)) out = r.first;
    if (out.empty()) return std::nullopt;
    for (size_t i = 1; i < parts.size(); ++i) {
        for (char c : parts[i])
            if (static_cast<unsigned char>(c) < 0x20) return std::nullopt;
        out += '\\';
        out += parts[i];
    }
    return out;
}

Registry::Registry(std::string path) : path_(std::move(path)) {}

void Registry::setReadOnly(bool readOnly) {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    readOnly_ = readOnly;
}

bool Registry::readOnly() const {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    return readOnly_;
}

// A failed operation's text takes precedence over a load problem. It stays until a write succeeds;
// successful reads do not clear it.
std::string Registry::lastError() const {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    return lastError_.empty() ? loadError_ : lastError_;
}

// Returns -1 so that callers can record the reason and leave in one statement.
int Registry::fail(const std::string& why) const {
    lastError_ = why;
    return -1;
}

// Parses the whole file into store. False with corrupt unset means the file could not be read;
// false with corrupt set means its content is malformed. write() depends on the difference: it
// moves a corrupt file aside, but gives up on an unreadable one.
bool Registry::load(Store& store, std::string& error, bool& corrupt) const {
    store.clear();
    error.clear();
    corrupt = false;
    struct stat st;
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT) return true;  // no store yet: empty
        error = "cannot read the key store " + path_ + ": " + std::strerror(errno);
        return false;
    }
    auto text = readWholeFile(path_);
    if (!text) {
        error = "cannot read the key store " + path_ + ": " + std::strerror(errno ? errno : EIO);
        return false;
    }
    // A zero-length file counts as an empty store, not as a corrupt one.
    if (text->empty()) return true;
    // One malformed line discards everything parsed so far, so that a half-read tree is never used
    // as if it were complete.
    auto bad = [&](size_t lineNo, const std::string& why) {
        store.clear();
        corrupt = true;
        error = "the key store " + path_ + " is corrupt (line " + std::to_string(lineNo) + ": " + why +
                "); it reads as empty";
        return false;
    };
    std::string_view all = *text;
    size_t lineNo = 0, start = 0;
    // Value lines belong to the most recent key line. While this is null, a value line falls
    // through to the "unreadable line" case.
    Key* currentKey = nullptr;
    while (start < all.size()) {
        size_t nl = all.find('\n', start);
        std::string_view line = all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // The last line may lack its line break; start then moves to the end and stops the loop.
        start = nl == std::string_view::npos ? all.size() : nl + 1;
        ++lineNo;
        if (lineNo == 1) {
            if (line != kHeader) return bad(1, "not a key store");
            continue;
        }
        if (line.empty()) continue;
        auto f = splitTabs(line);
        if (f[0] == "K" && f.size() == 2) {
            std::string path;
            if (!decode(f[1], path)) return bad(lineNo, "bad key path");
            auto canon = canonicalKey(path);
            // Stored paths must already be canonical. A short root name or a doubled backslash is
            // rejected, because the path is used unchanged as the lookup key and for display.
            if (!canon || *canon != path) return bad(lineNo, "bad key path");
            Key& k = store[folded(path)];
            // A second line for the same key, in whatever case, adds to the first entry and keeps
            // the first spelling.
            if (k.path.empty()) k.path = path;
            currentKey = &k;
        } else if (f[0] == "V" && f.size() == 4 && currentKey) {
            std::string name;
            if (!decode(f[2], name)) return bad(lineNo, "bad value name");
            RegValue v;
            if (f[1] == "S") {
                v.type = RegType::String;
                if (!decode(f[3], v.text)) return bad(lineNo, "bad text");
            } else if (f[1] == "N") {
                v.type = RegType::Number;
                auto r = std::from_chars(f[3].data(), f[3].data() + f[3].size(), v.number);
                // The number must fill the whole field: "12x" parses as 12 but leaves the pointer
                // before the "x", and a number out of range sets the error code. Both are
                // rejected.
                if (r.ec != std::errc() || r.ptr != f[3].data() + f[3].size()) return bad(lineNo, "bad number");
            } else if (f[1] == "B") {
                v.type = RegType::Binary;
                if (!fromHex(f[3], v.bytes)) return bad(lineNo, "bad bytes");
            } else {
                return bad(lineNo, "unknown value type");
            }
            auto it = std::find_if(currentKey->values.begin(), currentKey->values.end(),
                                   [&](const auto& p) { return equalsNoCase(p.first, name); });
            // When a name occurs twice under one key, the later value wins but the first spelling
            // of the name stays.
            if (it != currentKey->values.end())
                it->second = std::move(v);
            else
                currentKey->values.emplace_back(std::move(name), std::move(v));
        } else {
            return bad(lineNo, "unreadable line");
        }
    }
    return true;
}

// Returns the cached tree, reloaded first if the file has changed. The caller must hold mu_, and
// the reference is good only until the cache is next refilled.
const Registry::Store& Registry::current() const {
    // The stamp is taken before the file is read. If the file is replaced in between, the cache
    // carries the older stamp and the next call reloads; taken afterwards, a new stamp could be
    // tied to old content.
    std::string stamp = stampOf(path_);
    // "missing" is never trusted as a match, because it also stands for a stat that failed for
    // another reason, which may since have changed.
    if (stamp != cacheStamp_ || stamp == "missing") {
        bool corrupt;
        std::string error;
        load(cache_, error, corrupt);
        loadError_ = error;
        cacheStamp_ = stamp;
    }
    return cache_;
}

// Performs every change to the file as read, modify and replace; callers hold mu_. It starts from
// the file and not from the cache, so values written by other processes since the last read are
// kept. The change function returns false to give up, after setting lastError_ itself.
int Registry::write(const std::function<bool(Store&)>& change) {
    if (readOnly_) return fail("the key store " + path_ + " is read-only");
    WriteLock lock(path_);
    if (!lock.ok()) return fail("cannot lock the key store " + path_ + ": " + lock.error());
    Store store;
    std::string error;
    bool corrupt;
    if (!load(store, error, corrupt)) {
        // A file that exists but could not be read is left alone: writing a new one here would
        // lose whatever it holds.
        if (!corrupt) return fail(error);
        // keep the damaged file for inspection and start afresh
        if (::rename(path_.c_str(), (path_ + ".corrupt").c_str()) != 0)
            return fail(error + "; it cannot be moved aside: " + std::strerror(errno));
        store.clear();
    }
    // After corruption the old content counts as empty, and the corrupt flag also rules out the
    // shortcut below, so a fresh file is written.
    const Store before = corrupt ? Store() : store;
    if (!change(store)) return -1;  // change() has set lastError_
    if (!corrupt && store == before && ::access(path_.c_str(), F_OK) == 0) {
        // The file already holds every value: it stays as it is, with no disk flush.
        cache_ = std::move(store);
        cacheStamp_ = stampOf(path_);
        loadError_.clear();
        lastError_.clear();
        return 1;
    }
    std::string out(kHeader);
    out += '\n';
    // Each key line is followed at once by its value lines, the order load() needs to assign
    // values to keys.
    for (const auto& [_, key] : store) {
        out += "K\t" + encode(key.path) + "\n";
        for (const auto& [name, v] : key.values) {
            switch (v.type) {
                case RegType::String: out += "V\tS\t" + encode(name) + "\t" + encode(v.text) + "\n"; break;
                case RegType::Number: out += "V\tN\t" + encode(name) + "\t" + std::to_string(v.number) + "\n"; break;
                case RegType::Binary: out += "V\tB\t" + encode(name) + "\t" + toHex(v.bytes) + "\n"; break;
            }
        }
    }
    if (!writeFileAtomic(path_, out, &error)) return fail("cannot write the key store: " + error);
    // Cache and stamp are updated while the lock is still held, so the next read can use the tree
    // just written without parsing the file again.
    cache_ = std::move(store);
    cacheStamp_ = stampOf(path_);
    loadError_.clear();
    lastError_.clear();
    return 1;
}

namespace {

// Creates the key and every key above it, keeping the case of those that exist.
template <class Store, class Key>
Key& ensureKey(Store& store, const std::string& canon) {
    // Two paths grow side by side: prefix in the caller's spelling for the lookup, display in the
    // spelling already stored. With "HKEY_CURRENT_USER\Software" present,
    // "HKEY_CURRENT_USER\SOFTWARE\App" adds only "HKEY_CURRENT_USER\Software\App".
    auto parts = components(canon);
    std::string prefix, display;
    Key* k = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) prefix += '\\';
        prefix += parts[i];
        auto it = store.find(folded(prefix));
        if (it == store.end()) {
            std::string path = display.empty() ? std::string(parts[i]) : display + "\\" + std::string(parts[i]);
            it = store.emplace(folded(prefix), Key{path, {}}).first;
        }
        display = it->second.path;
        k = &it->second;
    }
    // A canonical path has at least its root, so the loop has run and k is set.
    return *k;
}

}  // namespace

// Creates missing keys on the way. Overwriting a value keeps the stored spelling of its name; a
// new name goes to the end of the list.
void Registry::put(Store& store, const std::string& canonKey, const std::string& name, const RegValue& value) {
    Key& k = ensureKey<Store, Key>(store, canonKey);
    auto it = std::find_if(k.values.begin(), k.values.end(), [&](const auto& p) { return equalsNoCase(p.first, name); });
    if (it != k.values.end())
        it->second = value;
    else
        k.values.emplace_back(name, value);
}

// Checks the key now but only queues the value; nothing reaches the file before commit(). A key
// below a mount is the exception: its provider gets the value at once, outside the batch.
int Registry::Batch::set(std::string_view key, std::string_view valueName, const RegValue& value) {
    std::lock_guard<std::recursive_mutex> lock(store_.mu_);
    auto canon = canonicalKey(key);
    if (!canon) return store_.fail("not a key path: " + std::string(key));
    if (store_.readOnly_) return store_.fail("the key store " + store_.path_ + " is read-only");
    std::string sub;
    if (KeyProvider* p = store_.mounted(*canon, sub))
        return p->set(sub, valueName, value) == 1 ? 1 : store_.fail("the value cannot be written: " + *canon);
    values_.push_back(Pending{*canon, std::string(valueName), value});
    return 1;
}

// Writes all queued values in one pass over the file, so either all are stored or none. An empty
// batch succeeds without a write, which is also how set() ends for a mounted key.
int Registry::Batch::commit() {
    std::lock_guard<std::recursive_mutex> lock(store_.mu_);
    if (values_.empty()) return 1;
    // The queue is emptied before the write and not refilled if that fails, so values must be set
    // again before another attempt.
    std::vector<Pending> values = std::move(values_);
    values_.clear();
    return store_.write([&](Store& store) {
        for (const Pending& v : values) put(store, v.canonKey, v.name, v.value);
        return true;
    });
}

// A batch of one value, so single and grouped writes follow the same path.
int Registry::set(std::string_view key, std::string_view valueName, const RegValue& value) {
    Batch batch(*this);
    if (batch.set(key, valueName, value) != 1) return -1;
    return batch.commit();
}

int Registry::createKey(std::string_view key) {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    auto canon = canonicalKey(key);
    if (!canon) return fail("not a key path: " + std::string(key));
    std::string sub;
    // Providers are not asked to create keys here; the call succeeds only if the provider already
    // has the key.
    if (KeyProvider* p = mounted(*canon, sub)) return p->keyExists(sub) ? 1 : fail("the key cannot be created: " + *canon);
    return write([&](Store& store) {
        ensureKey<Store, Key>(store, *canon);
        return true;
    });
}

// Value names compare without regard to case. An invalid key, a missing key and a missing value
// all give nullopt, and none of them sets lastError_.
std::optional<RegValue> Registry::get(std::string_view key, std::string_view valueName) const {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    auto canon = canonicalKey(key);
    if (!canon) return std::nullopt;
    std::string sub;
    if (KeyProvider* p = mounted(*canon, sub)) return p->get(sub, valueName);
    const Store& store = current();
    auto it = store.find(folded(*canon));
    if (it == store.end()) return std::nullopt;
    for (const auto& [name, v] : it->second.values)
        if (equalsNoCase(name, valueName)) return v;
    return std::nullopt;
}

// No conversion takes place: a value of another type counts as missing. On -1, out is left as it
// was; getNumber() and getBinary() follow the same rule.
int Registry::getString(std::string_view key, std::string_view valueName, std::string& out) const {
    auto v = get(key, valueName);
    if (!v || v->type != RegType::String) return -1;
    out = v->text;
    return 1;
}

int Registry::getNumber(std::string_view key, std::string_view valueName, long long& out) const {
    auto v = get(key, valueName);
    if (!v || v->type != RegType::Number) return -1;
    out = v->number;
    return 1;
}

int Registry::getBinary(std::string_view key, std::string_view valueName, std::string& out) const {
    auto v = get(key, valueName);
    if (!v || v->type != RegType::Binary) return -1;
    out = v->bytes;
    return 1;
}

bool Registry::keyExists(std::string_view key) const {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    auto canon = canonicalKey(key);
    if (!canon) return false;
    if (canon->find('\\') == std::string::npos) return true;  // the roots always exist
    std::string sub;
    if (KeyProvider* p = mounted(*canon, sub)) return p->keyExists(sub);
    // The added backslash makes the match end at a whole path part, so a mount at "...\Software"
    // does not make "...\Soft" exist.
    std::string fk = folded(*canon);
    for (const auto& [mk, _] : mounts_)
        if (mk.compare(0, fk.size() + 1, fk + "\\") == 0) return true;  // a key above a mount point
    return current().count(fk) > 0;
}

// Lists the direct subkeys from the mount points and the file together, without duplicates and
// sorted regardless of case. Mounts come first, so their spelling is used when both have the name.
int Registry::keys(std::string_view key, std::vector<std::string>& out) const {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    // Also establishes that the key is valid, so the canonicalKey() results dereferenced below
    // hold a value. keyExists() locks mu_ again, which the recursive mutex allows.
    if (!keyExists(key)) return -1;
    std::string sub;
    if (KeyProvider* p = mounted(*canonicalKey(key), sub)) {
        out = p->keys(sub);
        return 1;
    }
    std::string prefix = folded(*canonicalKey(key)) + "\\";
    std::vector<std::string> names;
    for (const auto& [mk, m] : mounts_) {
        if (mk.compare(0, prefix.size(), prefix) != 0) continue;
        // the mount key itself, or the key on the way down to it
        std::string name = m.first.substr(prefix.size(), m.first.find('\\', prefix.size()) - prefix.size());
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return equalsNoCase(n, name); }))
            names.push_back(name);
    }
    // Paths that share a prefix are adjacent in the ordered map, so the scan starts at the first
    // candidate and ends at the first path without the prefix.
    for (auto it = current().lower_bound(prefix); it != current().end(); ++it) {
        const std::string& f = it->first;
        if (f.compare(0, prefix.size(), prefix) != 0) break;
        if (f.find('\\', prefix.size()) != std::string::npos) continue;  // deeper down
        std::string name = it->second.path.substr(it->second.path.rfind('\\') + 1);
        if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return equalsNoCase(n, name); }))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return folded(a) < folded(b); });
    out = std::move(names);
    return 1;
}

int Registry::values(std::string_view key, std::vector<std::string>& out) const {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    if (!keyExists(key)) return -1;
    std::string sub;
    if (KeyProvider* p = mounted(*canonicalKey(key), sub)) {
        out = p->values(sub);
        return 1;
    }
    std::vector<std::string> names;
    auto it = current().find(folded(*canonicalKey(key)));
    // A root, or a key that exists only because a mount lies below it, may have no entry in the
    // file; it then yields an empty list and still returns 1.
    if (it != current().end())
        for (const auto& [name, _] : it->second.values) names.push_back(name);
    out = std::move(names);
    return 1;
}

// With a value name, deletes that value; with an empty name, deletes the key and everything below
// it. Values directly under a root can be deleted, the root itself cannot.
int Registry::remove(std::string_view key, std::string_view valueName) {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    auto canon = canonicalKey(key);
    if (!canon) return fail("not a key path: " + std::string(key));
    std::string fk = folded(*canon);
    std::string name(valueName);
    if (name.empty() && canon->find('\\') == std::string::npos) return fail("a root key cannot be deleted");
    std::string sub;
    if (KeyProvider* p = mounted(*canon, sub)) {
        // Checked here because a mounted key never reaches write(), which makes this check for the
        // file.
        if (readOnly_) return fail("the key store " + path_ + " is read-only");
        return p->remove(sub, name) == 1 ? 1 : fail("cannot delete below " + *canon);
    }
    return write([&](Store& store) {
        auto it = store.find(fk);
        if (it == store.end()) {
            lastError_ = "no such key: " + *canon;
            return false;
        }
        if (!name.empty()) {
            auto& vals = it->second.values;
            auto v = std::find_if(vals.begin(), vals.end(), [&](const auto& p) { return equalsNoCase(p.first, name); });
            if (v == vals.end()) {
                lastError_ = "no such value: " + name;
                return false;
            }
            vals.erase(v);
            return true;
        }
        std::string below = fk + "\\";
        // Walks the whole map because a key and its subkeys need not be adjacent: a blank sorts
        // before a backslash, so "app 2" falls between "app" and "app\x".
        for (auto i = store.begin(); i != store.end();) {
            if (i->first == fk || i->first.compare(0, below.size(), below) == 0)
                i = store.erase(i);
            else
                ++i;
        }
        return true;
    });
}

// Attaches a provider at the key, replacing any earlier one there; a null provider detaches it. An
// invalid key is ignored.
void Registry::mount(std::string_view key, std::shared_ptr<KeyProvider> provider) {
    std::lock_guard<std::recursive_mutex> lock(mu_);
    auto canon = canonicalKey(key);
    if (!canon) return;
    if (provider)
        mounts_[folded(*canon)] = {*canon, std::move(provider)};
    else
        mounts_.erase(folded(*canon));
}

// Finds the provider for a key and sets sub to the path below its mount point, empty at the point
// itself. The longest matching mount wins, so a mount inside another takes precedence. The pointer
// is not owned by the caller, who must hold mu_ while using it.
KeyProvider* Registry::mounted(const std::string& canonKey, std::string& sub) const {
    std::string fk = folded(canonKey);
    KeyProvider* best = nullptr;
    size_t bestLen = 0;
    for (const auto& [mk, m] : mounts_) {
        bool at = fk == mk;
        // The character after the mount path must be a backslash: with a mount at "...\Net",
        // "...\Net\Drives" matches and gives "Drives", while "...\Network" does not.
        bool below = fk.size() > mk.size() && fk.compare(0, mk.size(), mk) == 0 && fk[mk.size()] == '\\';
        if ((at || below) && mk.size() >= bestLen) {
            best = m.second.get();
            bestLen = mk.size();
            sub = at ? std::string() : canonKey.substr(mk.size() + 1);
        }
    }
    return best;
}

// --- the program's store ------------------------------------------------------------------------------------

namespace {

std::mutex& storeMutex() {
    static std::mutex m;
    return m;
}
std::unique_ptr<Registry>& storePtr() {
    static std::unique_ptr<Registry> r;
    return r;
}

}  // namespace

// Destroys the previous Registry along with its mounts and read-only setting, so references
// obtained from registry() end here. Call it before other code uses the store.
void setRegistryFile(std::string path) {
    std::lock_guard<std::mutex> lock(storeMutex());
    storePtr() = std::make_unique<Registry>(std::move(path));
}

// Creates the store on first use if no file was set, with the path fixed from the directory
// current at that moment. The mutex covers only the pointer; the Registry guards its own state.
Registry& registry() {
    std::lock_guard<std::mutex> lock(storeMutex());
    if (!storePtr()) storePtr() = std::make_unique<Registry>(getCurrentDirectory() + "/registry.dat");
    return *storePtr();
}

int registrySet(std::string_view key, std::string_view valueName, const RegValue& value) {
    return registry().set(key, valueName, value);
}

int registryGet(std::string_view key, std::string_view valueName, std::string& out) {
    return registry().getString(key, valueName, out);
}

int registryGet(std::string_view key, std::string_view valueName, RegValue& out) {
    auto v = registry().get(key, valueName);
    if (!v) return -1;
    out = *v;
    return 1;
}

int registryKeys(std::string_view key, std::vector<std::string>& out) { return registry().keys(key, out); }

int registryValues(std::string_view key, std::vector<std::string>& out) { return registry().values(key, out); }

int registryDelete(std::string_view key, std::string_view valueName) { return registry().remove(key, valueName); }

}  // namespace rt
