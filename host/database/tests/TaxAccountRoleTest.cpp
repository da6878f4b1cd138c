// Tax-number formatting, account children, and the role password.
#include "HostDbFixture.h"

#include "host/database/SecretCompare.h"
#include "host/database/TaxNumberFormat.h"
#include <gtest/gtest.h>

namespace hostdb::testing {
namespace {

// The number of digits picks the mask: 14 and 11 digits are formatted, and everything else comes
// back unchanged. Formatting twice is harmless, because the result contains punctuation and no
// longer qualifies.
TEST(FormataCnpj, FormatsFourteenAndElevenDigitsOnly) {
    const std::pair<const char*, const char*> cases[] = {
        {"05477126000175", "05.477.126/0001-75"},
        {"52998224725", "529.982.247-25"},
        {"03880492000145", "03.880.492/0001-45"},
        {"05.477.126/0001-75", "05.477.126/0001-75"},
        {"5477126000175", "5477126000175"},   // 13 digits: a number that lost its leading zero
        {"529982247250", "529982247250"},     // 12 digits
        {"0547712600017A", "0547712600017A"}, // not all digits
        {"ISENTO", "ISENTO"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(FormatTaxNumber(input), expected) << input;
}

// The empty string gives NULL just as NULL does, in line with Oracle, where the two are the same.
// The unquoted number has 11 digits and is formatted like the equivalent text.
TEST(FormataCnpj, AsADatabaseFunctionKeepsNullAndReadsNumbersAsDigits) {
    HostDb db(HostDb::Content::RoutinesOnly);
    EXPECT_EQ(db.Call("KARVO.FORMATA_CNPJ", "'16042035000123'"), "16.042.035/0001-23");
    EXPECT_EQ(db.Call("KARVO.FORMATA_CNPJ", "98765432100"), "987.654.321-00");
    EXPECT_EQ(db.Call("KARVO.FORMATA_CNPJ", "NULL"), std::nullopt);
    EXPECT_EQ(db.Call("KARVO.FORMATA_CNPJ", "''"), std::nullopt);
}

TEST(PossuiFilhos, FollowsTheClassificationTreeWithinOneCompany) {
    HostDb db;
    // A root account of company 5 shares its classification with company 1's root but not its children.
    db.Exec("INSERT INTO \"KARVO_FIS.CONTA_CONTABIL\" VALUES (500, 5, 1, '1', 'ATIVO', 1)");
    // "2.1.010" sorts after "2.1.01" but is not below it.
    db.Exec("INSERT INTO \"KARVO_FIS.CONTA_CONTABIL\" VALUES (501, 5, 2101, '2.1.01', 'Fornecedores', 1)");
    db.Exec("INSERT INTO \"KARVO_FIS.CONTA_CONTABIL\" VALUES (502, 5, 21010, '2.1.010', 'Empréstimos', 1)");
    // Keys 500 to 502 are the rows added above. For 501, a plain prefix test on "2.1.01" would
    // also match "2.1.010", so the dot after the prefix has to count. An unknown key gives "0",
    // but a null key gives null.
    const std::pair<const char*, Cell> cases[] = {
        {"1", "1"},
        {"3", "1"},
        {"4", "0"},
        {"10", "0"},
        {"13", "1"},
        {"14", "0"},
        {"101", "1"},
        {"105", "0"},
        {"500", "0"},
        {"501", "0"},
        {"502", "0"},
        {"9999", "0"},
        {"NULL", std::nullopt},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(db.Call("KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", key), expected) << key;
    // Adding "1.1" to company 5 turns the answer for account 500 from "0" to "1", so children are
    // looked up at each call.
    db.Exec("INSERT INTO \"KARVO_FIS.CONTA_CONTABIL\" VALUES (503, 5, 11, '1.1', 'ATIVO CIRCULANTE', 1)");
    EXPECT_EQ(db.Call("KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS", "500"), "1");
}

// Shortened and lengthened secrets fail in turn, so a common prefix is not enough. Two empty
// secrets are equal, which means the refusal of an empty configured password, tested below, cannot
// rest on this function alone.
TEST(SecretEquals, ComparesWholeSecrets) {
    EXPECT_TRUE(SecretEquals("s3nh@Forte", "s3nh@Forte"));
    EXPECT_TRUE(SecretEquals("", ""));
    EXPECT_FALSE(SecretEquals("s3nh@Fort", "s3nh@Forte"));
    EXPECT_FALSE(SecretEquals("s3nh@Forte!", "s3nh@Forte"));
    EXPECT_FALSE(SecretEquals("S3nh@Forte", "s3nh@Forte"));
    // The explicit length keeps the zero byte inside the view. A comparison that stopped at it
    // would see "a" on both sides.
    EXPECT_FALSE(SecretEquals(std::string_view("a\0b", 3), "a"));
}

struct RoleCase {
    const char* configured;
    const char* role;
    const char* password;
    const char* expectedError; // empty when the role is enabled
};

// The role name ignores letter case but the password does not. With nothing configured the role
// stays closed, even to an empty password. An unknown role gets its own error although the
// password matches.
TEST(SetRole, EnablesKarvoUserOnlyWithTheConfiguredPassword) {
    const char* wrong = "ORA-01979: senha inválida ou ausente para a função 'KARVO_USER'";
    const RoleCase cases[] = {
        {"Tr0ca-Isto#2024", "KARVO_USER", "Tr0ca-Isto#2024", ""},
        {"Tr0ca-Isto#2024", "karvo_user", "Tr0ca-Isto#2024", ""},
        {"Tr0ca-Isto#2024", "KARVO_USER", "tr0ca-isto#2024", wrong},
        {"Tr0ca-Isto#2024", "KARVO_USER", "Tr0ca-Isto#202", wrong},
        {"Tr0ca-Isto#2024", "KARVO_USER", "", wrong},
        {"", "KARVO_USER", "", wrong},
        {"", "KARVO_USER", "qualquer", wrong},
        {"Tr0ca-Isto#2024", "DBA", "Tr0ca-Isto#2024", "ORA-01919: a função 'DBA' não existe"},
    };
    for (const RoleCase& c : cases) {
        // The configured password is given at construction, so each case needs a new HostDb.
        HostDb db(HostDb::Content::RoutinesOnly, HostDbSettings{c.configured});
        const std::string error = db.ErrorOf("SELECT ORA_SET_ROLE(:r, :p)",
                                             {{"r", std::string(c.role)}, {"p", std::string(c.password)}});
        EXPECT_EQ(error, c.expectedError) << c.role << " / " << c.password;
        // The error must not repeat the password that was tried. Searching for an empty string
        // finds it at position 0, so empty passwords are skipped or the check would fail.
        if (*c.password) {
            EXPECT_EQ(error.find(c.password), std::string::npos);
        }
        // The same holds for the configured password, which matters most when a wrong one was
        // given.
        if (*c.configured) {
            EXPECT_EQ(error.find(c.configured), std::string::npos);
        }
    }
}

} // namespace
} // namespace hostdb::testing
