// Password hashing with libsodium's argon2id.
//
// Cost: 2 passes over 19 MiB, the lowest setting the usual guidance accepts for argon2id; a check takes a few
// tens of milliseconds, which a login or an operation-password prompt does not notice and tests can afford.
#include "runtime/sql/password.h"

#include "runtime/sql/transaction.h"
#include "runtime/sql/unit_of_work.h"

#include <sodium.h>

#include <cstring>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace rt {

namespace {

constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

void initSodium() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    });
}

}  // namespace

std::string hashPassword(std::string_view plain) {
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, plain.data(), plain.size(), kOpsLimit, kMemLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return std::string(out);
}

bool secretsEqual(std::string_view a, std::string_view b) {
    initSodium();
    unsigned char da[crypto_generichash_BYTES], db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.data()), a.size(), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.data()), b.size(), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

bool isPasswordHash(std::string_view stored) {
    return stored.starts_with("$argon2id$v=") || stored.starts_with("$argon2i$v=");
}

bool verifyPassword(std::string_view typed, const Value& stored) {
    if (stored.isNull()) return false;
    std::string s = stored.toString();
    if (!isPasswordHash(s)) {
        // an old plain-text value, compared as it is until the password is next written
        return secretsEqual(s, typed);
    }
    initSodium();
    if (s.size() >= crypto_pwhash_STRBYTES) return false;
    return crypto_pwhash_str_verify(s.c_str(), typed.data(), typed.size()) == 0;
}

bool verifyAndUpgradePassword(sql::Transaction& tx, std::string_view typed, const Value& stored,
                              const PasswordPlace& at) {
    if (!verifyPassword(typed, stored)) return false;
    if (isPasswordHash(stored.toString())) return true;
    const std::string column = "\"" + std::string(at.column) + "\"";
    std::string sql = "update " + std::string(at.table) + " set " + column + " = ? where " + column + " = ?";
    std::vector<Value> params{Value(hashPassword(typed)), stored};
    if (!at.keyColumn.empty()) {
        sql += " and \"" + std::string(at.keyColumn) + "\" = ?";
        params.push_back(at.key);
    }
    // Verified inside another window's unit (a payment during a check-out) the rewrite goes with that unit;
    // otherwise it is a unit of its own. A database that stays busy leaves it for the next time.
    sql::UnitOfWork unit(tx, sql::UnitOfWork::Mode::JoinPending);
    if (unit.ok() && tx.execute(sql, params) == 0) unit.commit();
    return true;
}

}  // namespace rt
