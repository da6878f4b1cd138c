/*
 * Holds the schemas and routines known to a dialect and turns Oracle text into statements for its
 * target. Translate tokenizes and splits the text, then passes each statement to a
 * StatementTranslator that looks names up here. A TranslateFailure leaves it as an EDatabaseError,
 * so callers of Translate see the database error type. Role requests are read apart from that
 * path, without a dialect object.
 */
#include "OracleDialect.h"

#include "StatementSplitter.h"
#include "StatementTranslator.h"
#include "Target.h"
#include "TranslateFailure.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <atomic>
#include <cctype>

namespace oracle {

namespace {
// One value for the whole process, shared by its dialects; atomic, so threads can set and read it
// without a lock.
std::atomic<double> serverClockOffset{0.0};
}

// Names are stored in upper case and upper-cased again on lookup, so matching ignores case.
void OracleDialect::AddSchema(std::string_view schema) {
    schemas_.insert(UpperCase(schema));
}
void OracleDialect::AddRoutine(std::string_view dottedName) {
    routines_.insert(UpperCase(dottedName));
}
bool OracleDialect::IsSchema(std::string_view name) const {
    return schemas_.count(UpperCase(name)) > 0;
}
bool OracleDialect::IsRoutine(std::string_view dottedName) const {
    return routines_.count(UpperCase(dottedName)) > 0;
}

// Results gather in a local list, so when one statement of several fails the caller gets the
// exception and no partial translation.
std::vector<std::string> OracleDialect::Translate(std::string_view oracleSql) const {
    try {
        std::vector<std::string> out;
        const StatementTranslator translator(*this);
        for (const SplitStatement& statement : SplitStatements(Tokenize(oracleSql)))
            translator.Translate(statement, out);
        return out;
    } catch (const TranslateFailure& failure) {
        // A statement with IDENTIFIED BY carries a password: never quote it, even when it failed to
        // tokenize.
        const bool secret =
            failure.HideStatement() || AnsiUpperCase(oracleSql).find("IDENTIFIED") != std::string::npos;
        std::string message =
            std::string("Cannot run on ") + target_->EngineDescription() + ": " + failure.what();
        if (!secret) message += ".\nStatement: " + std::string(oracleSql);
        throw EDatabaseError(message);
    }
}

std::optional<RoleRequest> OracleDialect::ReadRoleRequest(std::string_view oracleSql) {
    // Only a text naming IDENTIFIED is tokenized here: every other statement goes its usual way.
    constexpr std::string_view word = "IDENTIFIED";
    // Only the text's letter is raised, so the word searched for must itself be in upper case.
    const auto sameLetter = [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
    };
    if (std::search(oracleSql.begin(), oracleSql.end(), word.begin(), word.end(), sameLetter) ==
        oracleSql.end())
        return std::nullopt;
    try {
        const std::vector<SplitStatement> statements = SplitStatements(Tokenize(oracleSql));
        if (statements.size() != 1 || statements[0].block) return std::nullopt;
        SetRoleParts parts = ReadSetRole(statements[0].tokens);
        // SET ROLE without a password is not a request of this kind.
        if (!parts.password) return std::nullopt;
        return RoleRequest{std::move(parts.role), std::move(*parts.password)};
    } catch (const TranslateFailure&) {
        // Unreadable text is not reported here; it gets the same answer as a statement that is no
        // role request.
        return std::nullopt;
    }
}

void OracleDialect::SetServerClockOffset(double days) {
    serverClockOffset = days;
}
double OracleDialect::ServerClockOffset() {
    return serverClockOffset;
}

} // namespace oracle
