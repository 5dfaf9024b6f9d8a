/*
 * Checks how a password is hashed, recognised and compared. A stored value may be a hash, an older
 * plain text or null, and verifyPassword has to pick the right comparison from the stored value
 * alone. No database is involved: the values are built in place.
 */
#include <gtest/gtest.h>

#include "runtime/sql/password.h"

using rt::Kind;
using rt::Value;

TEST(Password, VerifyAgainstStoredForms) {
    const std::string hash = rt::hashPassword("s3cret 密码");
    const std::string emptyHash = rt::hashPassword("");
    struct Case {
        const char* what;
        Value stored;
        const char* typed;
        bool match;
    };
    // Null matches nothing, not even empty input, while a stored empty text matches empty input. A
    // hash that lost its last four characters must reject even the right password.
    const Case cases[] = {
        {"hash, right", Value(hash), "s3cret 密码", true},
        {"hash, wrong", Value(hash), "s3cret", false},
        {"hash, wrong case", Value(hash), "S3cret 密码", false},
        {"hash of empty, empty", Value(emptyHash), "", true},
        {"hash of empty, text", Value(emptyHash), "x", false},
        {"legacy plain, right", Value("1234"), "1234", true},
        {"legacy plain, wrong", Value("1234"), "12345", false},
        {"legacy plain, prefix", Value("1234"), "123", false},
        {"null", Value::null(Kind::String), "", false},
        {"untyped null", Value(), "anything", false},
        {"empty stored, empty", Value(""), "", true},
        {"empty stored, text", Value(""), "x", false},
        {"damaged hash", Value(hash.substr(0, hash.size() - 4)), "s3cret 密码", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rt::verifyPassword(c.typed, c.stored), c.match);
    }
}

TEST(Password, HashIsSaltedArgon2id) {
    std::string a = rt::hashPassword("same"), b = rt::hashPassword("same");
    // The salt is random, so equal passwords give different hashes and cannot be compared as
    // texts.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.starts_with("$argon2id$"));
    EXPECT_EQ(a.find("same"), std::string::npos);
    EXPECT_TRUE(rt::isPasswordHash(a));
    EXPECT_FALSE(rt::isPasswordHash("same"));
    EXPECT_FALSE(rt::isPasswordHash(""));
    EXPECT_FALSE(rt::isPasswordHash("$argon2"));
}

TEST(Password, SecretsEqualComparesWholeSecretsOfAnyLength) {
    using namespace std::string_literals;
    struct Case {
        std::string a, b;
        bool equal;
    };
    // The s suffix keeps embedded zero bytes: "a" and "a\0" have lengths 1 and 2, and a comparison
    // stopping at the zero would call them equal.
    const Case cases[] = {
        {"", "", true},          {"1234", "1234", true}, {"1234", "123", false},  {"123", "1234", false},
        {"a\0b"s, "a\0b"s, true}, {"a\0b"s, "a\0c"s, false}, {"a"s, "a\0"s, false}, {"", "\0"s, false},
        {std::string(1000, 'x'), std::string(1000, 'x'), true},
        {std::string(1000, 'x'), std::string(999, 'x') + "y", false},
    };
    for (const Case& c : cases) {
        // Traces the length, as the texts hold zero bytes or 1000 characters.
        SCOPED_TRACE(c.a.size());
        EXPECT_EQ(rt::secretsEqual(c.a, c.b), c.equal);
    }
}
