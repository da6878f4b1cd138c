// KARVO.PKG_ERRO.MENSAGEM_ERRO: turns a raw engine or server message into text for the user, by
// the rules of KARVO.MENSAGEM_ERRO tried in the order of their key. PADRAO is a LIKE pattern ('%'
// any run of characters, '_' one character) matched without regard to case; the first match gives
// MENSAGEM. A message no rule matches is returned unchanged.
#include "RoutineRegistrar.h"
#include "SqliteSupport.h"

#include "rtl/StrUtils.h"
#include <algorithm>
#include <sqlite3.h>

namespace hostdb {

namespace {

size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

bool Like(std::string_view text, std::string_view pattern) {
    size_t t = 0, p = 0;
    size_t starP = std::string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '%') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && pattern[p] == '_') {
            t = std::min(text.size(), t + CodePointLength(static_cast<unsigned char>(text[t])));
            ++p;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++t;
            ++p;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '%')
        ++p;
    return p == pattern.size();
}

void MensagemErro(sqlite3_context* context, sqlite3_value** args, HostSession&) {
    const auto raw = TextArgument(args[0]);
    if (!raw) {
        sqlite3_result_null(context);
        return;
    }
    const std::string subject = AnsiUpperCase(*raw);
    Statement rules(sqlite3_context_db_handle(context),
                    "SELECT PADRAO, MENSAGEM FROM \"KARVO.MENSAGEM_ERRO\" ORDER BY ID_MENSAGEM_ERRO");
    while (rules.Step()) {
        if (Like(subject, AnsiUpperCase(rules.Text(0)))) {
            ResultText(context, rules.Text(1));
            return;
        }
    }
    ResultText(context, *raw);
}

} // namespace

void RegisterErrorMessageRoutine(RoutineRegistrar& registrar) {
    registrar.AddRoutine("KARVO.PKG_ERRO.MENSAGEM_ERRO", 1, MensagemErro);
}

} // namespace hostdb
