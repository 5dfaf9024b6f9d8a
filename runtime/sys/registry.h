// A file-backed key store standing in for the system registry.
//
// Keys are addressed by full path, "HKEY_LOCAL_MACHINE\Software\ODBC\ODBC.INI\ODBC Data Sources". The root
// names (HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG, or
// HKCR/HKCU/HKLM/HKU/HKCC) and every key and value name compare without regard to the case of Latin
// letters; a key keeps the case it was first written with. Repeated and trailing backslashes are ignored.
// Writing a value creates its key and the keys above it.
//
// The store is one file. Every write re-reads it, changes it and replaces it atomically (temporary file,
// fsync, rename); writers in other processes are serialised through a lock file next to it. A Batch gathers
// many values for one such replace (each durable replace costs two disk flushes), and a write that leaves
// the file's contents as they are replaces nothing. Each write
// returns 1, or -1 when it fails (a read-only store, a file that cannot be written, a bad key path), with
// lastError() saying why. A corrupt file reads as an empty store, lastError() names the file and the
// line; the first write then moves the corrupt file aside ("<file>.corrupt") and starts a new one, so the
// program keeps working and nothing is silently destroyed.
//
// File format (UTF-8 text): a first line "mealdesk-keystore<TAB>1", then one line per key
// "K<TAB><path>" followed by its values "V<TAB><S|N|B><TAB><name><TAB><data>": S a text, N a whole number
// in decimal, B bytes in hexadecimal. Control characters and '%' in paths, names and texts are written as
// %HH.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class RegType { String, Number, Binary };

struct RegValue {
    RegType type = RegType::String;
    std::string text;      // String
    long long number = 0;  // Number
    std::string bytes;     // Binary

    static RegValue str(std::string s) { return RegValue{RegType::String, std::move(s), 0, {}}; }
    static RegValue num(long long n) { return RegValue{RegType::Number, {}, n, {}}; }
    static RegValue bin(std::string b) { return RegValue{RegType::Binary, {}, 0, std::move(b)}; }
    bool operator==(const RegValue&) const = default;
};

// A live sub-tree mounted into the store (the printers of the print service, say): reads and writes below
// the mount key go to the provider instead of the file. Paths given to it are relative to the mount key
// ("" is the mount key itself, sub-keys joined by '\'), in the case the caller wrote them; names compare
// without regard to case as everywhere in the store.
class KeyProvider {
public:
    virtual ~KeyProvider() = default;
    virtual bool keyExists(std::string_view subKey) const = 0;
    virtual std::vector<std::string> keys(std::string_view subKey) const = 0;
    virtual std::vector<std::string> values(std::string_view subKey) const = 0;
    virtual std::optional<RegValue> get(std::string_view subKey, std::string_view valueName) const = 0;
    // 1 or -1; a provider that takes no writes keeps these defaults.
    virtual int set(std::string_view subKey, std::string_view valueName, const RegValue& value) { return -1; }
    virtual int remove(std::string_view subKey, std::string_view valueName) { return -1; }
};

class Registry {
public:
    // Values gathered for one durable replace of the file. set() checks what it can at once (the key path,
    // a read-only store) and answers 1 or -1 as Registry::set does; values below a mounted key go to their
    // provider at once. commit() stores every gathered value or none: 1, or -1 with lastError() saying why.
    // The file is re-read under the lock at commit, so writers in between keep their values. Reads see the
    // gathered values only after the commit; a batch dropped without commit() stores nothing.
    class Batch {
    public:
        explicit Batch(Registry& store) : store_(store) {}
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        int set(std::string_view key, std::string_view valueName, const RegValue& value);
        int setString(std::string_view key, std::string_view valueName, std::string_view text) {
            return set(key, valueName, RegValue::str(std::string(text)));
        }
        int commit();
        // Values waiting for commit().
        std::size_t pending() const { return values_.size(); }

    private:
        struct Pending {
            std::string canonKey, name;
            RegValue value;
        };
        Registry& store_;
        std::vector<Pending> values_;
    };

    explicit Registry(std::string path);

    const std::string& path() const { return path_; }
    // A read-only store refuses every write with -1.
    void setReadOnly(bool readOnly);
    bool readOnly() const;

    // RegistrySet: 1 or -1. An empty value name is the key's default value.
    int set(std::string_view key, std::string_view valueName, const RegValue& value);
    int setString(std::string_view key, std::string_view valueName, std::string_view text) {
        return set(key, valueName, RegValue::str(std::string(text)));
    }
    // Creates the key (and those above it) without a value: 1 or -1.
    int createKey(std::string_view key);

    // RegistryGet: the value, or nullopt when the key or value is missing.
    std::optional<RegValue> get(std::string_view key, std::string_view valueName) const;
    // The typed forms: 1 with out filled when the value exists with that type, else -1 and out unchanged.
    int getString(std::string_view key, std::string_view valueName, std::string& out) const;
    int getNumber(std::string_view key, std::string_view valueName, long long& out) const;
    int getBinary(std::string_view key, std::string_view valueName, std::string& out) const;

    bool keyExists(std::string_view key) const;
    // RegistryKeys: names of the sub-keys (as written), sorted without regard to case; -1 when the key
    // does not exist.
    int keys(std::string_view key, std::vector<std::string>& out) const;
    // RegistryValues: names of the key's values in the order they were first written; -1 when no key.
    int values(std::string_view key, std::vector<std::string>& out) const;

    // RegistryDelete: with an empty value name the key and everything below it, else the one value.
    // 1, or -1 when there was nothing to delete or the write failed.
    int remove(std::string_view key, std::string_view valueName = {});

    // Mounts a provider at a key (replacing any provider mounted there); nullptr unmounts. The mount key
    // shows among its parent's sub-keys.
    void mount(std::string_view key, std::shared_ptr<KeyProvider> provider);

    // Why the last failed call failed, or why the file could not be read ("" when all went well).
    std::string lastError() const;

    // A key path in its canonical form (root upper-cased, separators tidied), nullopt when it is no path.
    static std::optional<std::string> canonicalKey(std::string_view key);

private:
    struct Key {
        std::string path;  // as first written
        std::vector<std::pair<std::string, RegValue>> values;
        bool operator==(const Key&) const = default;
    };
    using Store = std::map<std::string, Key>;  // folded path -> key

    bool load(Store& store, std::string& error, bool& corrupt) const;
    static void put(Store& store, const std::string& canonKey, const std::string& name, const RegValue& value);
    const Store& current() const;  // the file's contents, reloaded when the file changed
    int write(const std::function<bool(Store&)>& change);
    int fail(const std::string& why) const;

    // The provider whose mount key holds key, with the path below it; nullptr when none.
    KeyProvider* mounted(const std::string& canonKey, std::string& sub) const;

    std::string path_;
    bool readOnly_ = false;
    std::map<std::string, std::pair<std::string, std::shared_ptr<KeyProvider>>> mounts_;  // folded -> (path, provider)
    mutable std::recursive_mutex mu_;
    mutable Store cache_;
    mutable std::string cacheStamp_;
    mutable std::string loadError_;
    mutable std::string lastError_;
};

// The program's key store, used by the runtime's Registry* functions: registry.dat in the current
// (program) directory unless setRegistryFile names another file.
void setRegistryFile(std::string path);
Registry& registry();

int registrySet(std::string_view key, std::string_view valueName, const RegValue& value);
int registryGet(std::string_view key, std::string_view valueName, std::string& out);  // string values
int registryGet(std::string_view key, std::string_view valueName, RegValue& out);
int registryKeys(std::string_view key, std::vector<std::string>& out);
int registryValues(std::string_view key, std::vector<std::string>& out);
int registryDelete(std::string_view key, std::string_view valueName = {});

}  // namespace rt
