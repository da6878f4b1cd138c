// The rules of a collection-type row at save: each refusal with its message, kind and focus, the
// accepted boundaries, and what the save derives.
#include "CollectionTypesFixture.h"
#include "rtl/Variant.h"
#include "vcl/DBLookupComboBox.h"

namespace {
using TEnter = std::function<void(TSimulatedUser& detail)>;

// Finds the code's position among the lookup's keys and chooses by that position, since Choose
// takes an index: with keys 01, 04 and 99, code 99 would be index 2. Codes compare as text, so 04
// needs its leading zero.
void PickMeio(TSimulatedUser& detail, const std::string& code) {
    auto* box = detail.Find<TDBLookupComboBox>("DBLCB_MeioPgtoSefaz");
    const std::vector<Variant> keys = box->ListKeys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (VarToStr(keys[i]) == code) {
            detail.Choose("DBLCB_MeioPgtoSefaz", static_cast<int>(i));
            return;
        }
    // A code absent from the list stops the test here; otherwise the save would run with no means
    // of payment chosen and the case would fail for a misleading reason.
    throw EDriverFailure("no means of payment " + code);
}

// Writes the field of the working row directly instead of typing into a control, so a case can put
// in NULL or a value that skips the check made on leaving an edit.
void Set(TSimulatedUser& detail, const char* field, const Variant& value) {
    CollectionTypesTest::Row(detail).FieldByName(field)->SetValue(value);
}

// A card type with every card setting given: surcharge 10 and 2 instalments from the type change.
void Card(TSimulatedUser& detail) {
    // The type is chosen first because that change fills in surcharge and instalments; a value
    // written to them earlier would be lost.
    detail.Choose("AdrockDBRadioGroup1", 4);
    Set(detail, "TIPO_INTEGRACAO_API", 1);
    Set(detail, "ID_INTEGRACAO_API", 1);
    Set(detail, "ID_AUTO_TEXTO_INTEGRACAO", 1);
    Set(detail, "CODIGO_HISTORICO_CARTAO", 101);
}

// Builds the entry step of a case that differs from a complete card type in one field. Both
// arguments are captured by copy because the step runs after this call has returned; field is only
// a pointer, so it must name text that lives on, as the string literals passed here do.
TEnter CardWith(const char* field, Variant value) {
    return [field, value](TSimulatedUser& detail) {
        Card(detail);
        // Comes after Card so that it replaces what Card gave: for TIPO_INTEGRACAO_API, Card
        // writes 1 and this puts NULL over it.
        Set(detail, field, value);
    };
}

// Common start of the messages for a missing card setting; each case appends its own ending,
// wrapping this in std::string because two C strings cannot be joined with +.
const char* const Obrigatorio = "Para Espécie de Cobrança \"Cartão\", é obrigatório informar ";
} // namespace

// Each case enters one invalid row and clicks save. The outcome is noted inside the script, while
// the detail form is still up, and compared after NewRow returns, when the form and its row are
// gone.
TEST_P(CollectionTypesTest, EachRefusedSaveShowsItsMessageAndFocusesItsField) {
    struct Case {
        const char* name;
        TEnter enter;
        std::string message;
        TMsgDlgType kind;
        std::string focus; // empty: the focus stays where it was
    };
    const std::vector<Case> cases = {
        {"code 99 without a description", [](TSimulatedUser& d) { PickMeio(d, "99"); },
         "Atenção! Quando selecionado o Meio de Pagamento Sefaz igual a 99 - Outros, é necessário informar a "
         "Descrição do Meio de Pagamento na aba NF-e! Por favor, verifique!",
         mtWarning, ""},
        {"code 99 with one letter",
         [](TSimulatedUser& d) {
             PickMeio(d, "99");
             d.EnterText("dbeDescricaoMeioPagamento", "A");
         },
         "Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente "
         "de "
         "\"OUTROS\"! Por favor, verifique!",
         mtWarning, ""},
        // One character of two bytes is still one character.
        {"code 99 with one accented letter",
         [](TSimulatedUser& d) {
             PickMeio(d, "99");
             d.EnterText("dbeDescricaoMeioPagamento", "é");
         },
         "Atenção! A Descrição do Meio de Pagamento deverá ter no mínimo 2 posições e deverá ser diferente "
         "de \"OUTROS\"! Por favor, verifique!",
         mtWarning, ""},
        {"code 99 with outras",
         [](TSimulatedUser& d) {
             PickMeio(d, "99");
             // The feminine form in lower case is refused too, though the message names only
             // OUTROS. With six letters it passes the minimum length, so the shorter message
             // appears, without the part about 2 positions.
             d.EnterText("dbeDescricaoMeioPagamento", "outras");
         },
         "Atenção! A Descrição do Meio de Pagamento deverá ser diferente de \"OUTROS\"! Por favor, "
         "verifique!",
         mtWarning, ""},
        {"card without acquirer", CardWith("TIPO_INTEGRACAO_API", Variant::Null()),
         std::string(Obrigatorio) + "o Tipo API!", mtError, "edtTipoAPI"},
        {"card without API", CardWith("ID_INTEGRACAO_API", Variant::Null()),
         std::string(Obrigatorio) + "a API!", mtError, "edtAPI"},
        {"card with an unknown API", CardWith("ID_INTEGRACAO_API", 77),
         "API não localizada. Por favor verifique.", mtWarning, "edtAPI"},
        {"card without surcharge", CardWith("PREC_ACRESC_PRE_AUTORIZADO", Variant::Null()),
         std::string(Obrigatorio) + "o Acréscimo Pré-Autorização!", mtError, "edtAcrescimoPreAutorizacao"},
        {"card with a negative surcharge", CardWith("PREC_ACRESC_PRE_AUTORIZADO", -0.01),
         std::string(Obrigatorio) + "o Acréscimo Pré-Autorização maior ou igual a zero!", mtError,
         "edtAcrescimoPreAutorizacao"},
        {"card without auto text", CardWith("ID_AUTO_TEXTO_INTEGRACAO", Variant::Null()),
         std::string(Obrigatorio) + "o Auto Texto E-mail Notificação!", mtError,
         "edtAutoTextoEmailNotificacao"},
        {"card with an auto text of another process", CardWith("ID_AUTO_TEXTO_INTEGRACAO", 3),
         "Auto Texto não localizado. Por favor verifique.", mtWarning, "edtAutoTextoEmailNotificacao"},
        {"card without history", CardWith("CODIGO_HISTORICO_CARTAO", Variant::Null()),
         std::string(Obrigatorio) + "o Histórico !", mtError, "edtHistoricoTituloCartao"},
        {"card with an unknown history", CardWith("CODIGO_HISTORICO_CARTAO", 999),
         "Histórico não localizado. Por favor verifique.", mtError, "edtHistoricoTituloCartao"},
        {"card with 13 instalments", CardWith("MAXIMO_PARCELAS_CARTAO", 13),
         "Número máximo de parcelas inválido. Informe um número entre 1 e 12.", mtError, "edtMaximoParcelas"},
        {"card with 0 instalments", CardWith("MAXIMO_PARCELAS_CARTAO", 0),
         "Número máximo de parcelas inválido. Informe um número entre 1 e 12.", mtError, "edtMaximoParcelas"},
        {"card without instalments", CardWith("MAXIMO_PARCELAS_CARTAO", Variant::Null()),
         "Número máximo de parcelas inválido. Informe um número entre 1 e 12.", mtError, "edtMaximoParcelas"},
        {"minimum instalment checked at 0", [](TSimulatedUser& d) { d.Click("cbValidaValorMinimoParcela"); },
         "O campo \"Valida Valor Mínimo das parcelas\" foi marcado, e não foi informado o Valor.", mtError,
         "edtValorMinimoParcela"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // LastNotice searches everything recorded, so a notice left by the previous case could
        // pass for this one's.
        screen->ClearRecords();
        std::string before, focused, kept;
        bool open = false;
        NewRow([&](TSimulatedUser& detail) {
            detail.EnterText("DBEdit2", "Recusada");
            c.enter(detail);
            // Taken after the entry step, which may itself move the focus, so that a refusal
            // without a focus of its own is compared with where the user was just before saving.
            before = ActiveName(detail);
            detail.Click("B_Grava");
            // These three are read before Discard, which cancels the row and leaves the form.
            // Together they show that a refusal keeps the form open with the typed data intact.
            open = detail.Form().Visible();
            focused = ActiveName(detail);
            kept = Row(detail).FieldByName("DESCRICAO")->AsString();
            Discard(detail);
        });
        const TRecordedMessage* notice = LastNotice();
        // ASSERT leaves the whole test, not just this case, because the lines below dereference
        // the notice.
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->Text, c.message);
        EXPECT_EQ(notice->Kind, c.kind);
        EXPECT_EQ(notice->Buttons, TMsgDlgButtons{mbOK});
        EXPECT_TRUE(open);
        EXPECT_EQ(kept, "Recusada");
        EXPECT_EQ(focused, c.focus.empty() ? before : c.focus);
        // The cases share one description, so a row wrongly stored by one of them makes this count
        // fail in the later ones as well.
        EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE DESCRICAO = 'Recusada'"), 0);
    }
}

// Each case saves a row that lies just inside a rule, or whose values the save changes, then reads
// it back through an SQL expression. Some expressions join two columns with a slash, so that one
// text checks both.
TEST_P(CollectionTypesTest, TheBoundariesAreAcceptedAndTheDerivedValuesStored) {
    struct Case {
        const char* name;
        TEnter enter;
        const char* column;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {"code 99 with two letters",
         [](TSimulatedUser& d) {
             PickMeio(d, "99");
             // The shortest description allowed. It is typed in lower case and expected in upper
             // case, hence 99/AB.
             d.EnterText("dbeDescricaoMeioPagamento", "ab");
         },
         "MEIO_PAGAMENTO_SEFAZ || '/' || DESC_MEIO_PAGAMENTO_SEFAZ", "99/AB"},
        {"code 99 with two accented letters",
         [](TSimulatedUser& d) {
             PickMeio(d, "99");
             // The change to upper case must also work for letters outside ASCII: çã is stored as
             // ÇÃ.
             d.EnterText("dbeDescricaoMeioPagamento", "çã");
         },
         "MEIO_PAGAMENTO_SEFAZ || '/' || DESC_MEIO_PAGAMENTO_SEFAZ", "99/ÇÃ"},
        {"another code drops the description",
         [](TSimulatedUser& d) {
             PickMeio(d, "04");
             // Puts a description on the row directly, so that the save has something to drop for
             // a code other than 99; NVL then turns the stored NULL into readable text.
             Set(d, "DESC_MEIO_PAGAMENTO_SEFAZ", "DIGITADA");
         },
         "NVL(DESC_MEIO_PAGAMENTO_SEFAZ, 'NULL') || '/' || MEIO_PAGAMENTO_SEFAZ", "NULL/04"},
        {"card with surcharge 0", CardWith("PREC_ACRESC_PRE_AUTORIZADO", 0), "PREC_ACRESC_PRE_AUTORIZADO",
         "0"},
        {"card with 12 instalments", CardWith("MAXIMO_PARCELAS_CARTAO", 12), "MAXIMO_PARCELAS_CARTAO", "12"},
        // The history key is derived from the code typed (101 is key 1, 120 is key 5).
        {"card history", CardWith("CODIGO_HISTORICO_CARTAO", 120), "HISTORICO_CONTABIL_CARTAO", "5"},
        {"minimum instalment unchecked at 0", [](TSimulatedUser&) {},
         "VALIDA_MINIMO_PARCELAS || '/' || VALOR_MINIMO_PARCELA", "0/0"},
        {"minimum instalment checked with a value",
         [](TSimulatedUser& d) {
             // The counterpart of the refused case, which ticks the box and leaves the value at 0;
             // here the 5 makes the tick valid, giving 1/5.
             d.Click("cbValidaValorMinimoParcela");
             d.EnterText("edtValorMinimoParcela", "5");
         },
         "VALIDA_MINIMO_PARCELAS || '/' || VALOR_MINIMO_PARCELA", "1/5"},
        // Without the unified chart the commitment is not checked at save.
        {"inactive commitment without the unified chart",
         [](TSimulatedUser& d) { Set(d, "CODIGO_EMPENHO", 5002); }, "CODIGO_EMPENHO", "5002"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen->ClearRecords();
        // Accepted rows stay in the table while the loop runs, so each gets its own description
        // (Aceita 1, Aceita 2 and so on) for the query below to find just that one.
        const std::string description = "Aceita " + std::to_string(++n);
        NewRow([&](TSimulatedUser& detail) {
            detail.EnterText("DBEdit2", description);
            c.enter(detail);
            detail.Click("B_Grava");
            // A save that was wrongly refused leaves the form open, and OnDetail does not close
            // it. Discarding lets the case end and fail at the expectations below.
            if (detail.Form().Visible()) Discard(detail);
        });
        // The streamed text is evaluated only when the expectation fails, that is when a notice
        // exists, so the null pointer of a passing case is not dereferenced.
        EXPECT_EQ(LastNotice(), nullptr) << LastNotice()->Text;
        EXPECT_EQ(Value(std::string("SELECT ") + c.column +
                        " FROM KARVO_FIN.ESPECIE_COBRANCA WHERE DESCRICAO = '" + description + "'"),
                  c.stored);
    }
}

TEST_P(CollectionTypesTest, WithTheUnifiedChartOnlyAnActiveAnalyticAccountIsAccepted) {
    // Set before any form opens, so that each detail form starts under the unified chart; the
    // caption checked below shows that it took effect.
    Exec("UPDATE KARVO.CONFIG_KARVO SET PLANO_CONTAS_UNIFICADO = 1");
    struct Case {
        int empenho;
        bool accepted;
    };
    // 1102004: inactive; 1101: an account with children; 5001: no account of that code.
    for (const Case& c : {Case{1102004, false}, Case{1101, false}, Case{5001, false}, Case{1102002, true}}) {
        SCOPED_TRACE(c.empenho);
        screen->ClearRecords();
        const std::string description = "Conta " + std::to_string(c.empenho);
        NewRow([&](TSimulatedUser& detail) {
            EXPECT_EQ(detail.Find<TControl>("Label5")->Caption(), "Conta Contábil");
            detail.EnterText("DBEdit2", description);
            // Written to the field rather than typed into DBEdit5, so the check made on leaving
            // that edit plays no part and the save itself has to refuse the account.
            Set(detail, "CODIGO_EMPENHO", c.empenho);
            detail.Click("B_Grava");
            if (detail.Form().Visible()) Discard(detail);
        });
        EXPECT_EQ(
            Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA WHERE DESCRICAO = '" + description + "'"),
            c.accepted ? 1 : 0);
        if (c.accepted) {
            EXPECT_EQ(LastNotice(), nullptr);
        } else {
            ASSERT_NE(LastNotice(), nullptr);
            // At save a bad account is an error, with one message for all three reasons; on
            // leaving the edit it is a warning whose text depends on the reason.
            EXPECT_EQ(LastNotice()->Kind, mtError);
            EXPECT_EQ(LastNotice()->Text,
                      "Conta Contábil inválida! É necessário configurá-la no cadastro de Plano de Contas! ");
        }
    }
}

// Types a code into DBEdit5 and moves on to DBEdit2 without saving. The same code can change sides
// with the chart setting: 5001 is accepted with 0 and refused with 1.
TEST_P(CollectionTypesTest, LeavingTheCommitmentChecksItAndKeepsTheFocusThere) {
    struct Case {
        int chart;
        const char* code;
        std::string message; // empty: accepted
    };
    const std::vector<Case> cases = {
        {0, "5002", "Empenho Desativado!!"},
        {0, "999", "Empenho Desativado!!"},
        {0, "1102001", "Empenho não ativado para Financeiro!!"},
        {0, "5001", ""},
        {1, "5001", "Conta Contábil não permitida!!"},
        {1, "1102004", "Conta Contábil Desativada!!"},
        {1, "1102001", "Conta Contábil não ativada para Financeiro!!"},
        {1, "1102002", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Rewritten for each case, before the form opens, because the table mixes both settings.
        Exec("UPDATE KARVO.CONFIG_KARVO SET PLANO_CONTAS_UNIFICADO = " + std::to_string(c.chart));
        screen->ClearRecords();
        std::string focused, description;
        NewRow([&](TSimulatedUser& detail) {
            detail.EnterText("DBEdit5", c.code);
            // Moving the focus away is what triggers the check; a refusal sends it back to
            // DBEdit5, which the next line records.
            detail.Focus("DBEdit2");
            focused = ActiveName(detail);
            // Must be read before Discard cancels the row that holds it.
            description = Row(detail).FieldByName("DESCRICAO_EMPENHO")->AsString();
            Discard(detail);
        });
        EXPECT_EQ(focused, c.message.empty() ? "DBEdit2" : "DBEdit5");
        if (c.message.empty()) {
            EXPECT_EQ(LastNotice(), nullptr);
            // An accepted code also fills in its description, and with either chart setting the
            // expected text comes from the EMPENHO table.
            EXPECT_EQ(description,
                      Value(std::string("SELECT DESCRICAO FROM KARVO_GER.EMPENHO WHERE CODIGO_EMPENHO = ") +
                            c.code));
        } else {
            ASSERT_NE(LastNotice(), nullptr);
            EXPECT_EQ(LastNotice()->Text, c.message);
            EXPECT_EQ(LastNotice()->Kind, mtWarning);
        }
    }
}
