/*
 * Prints the selected freight bills, one page each, and gathers the data the layouts place on
 * them. PrintFreightBills opens the report, moves Q_Fretes to each selected bookmark and calls the
 * layout's callback, so what the callback reads from Q_Fretes belongs to that bill. SenderBlock
 * and RecipientBlock choose between the bill's own columns and a rural property, looked up through
 * the TRuralProperties object that the whole job shares.
 */
#include "FreightBillDriver.h"
#include "db/Query.h"
#include "sdk/F_Fretes_CTRC.h"
#include "rdprint/RDprint.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"
#include "vcl/BookmarkList.h"
#include "vcl/DBGrid.h"
#include <exception>

void PrintFreightBills(TF_Fretes_CTRC** formRef, int linesPerPage,
                       const std::function<void(TF_Fretes_CTRC& form, TRuralProperties& rural)>& printBill) {
    TF_Fretes_CTRC& F = **formRef;
    TRDprint& rd = *F.RDprint1;
    rd.TamanhoQteLPP = Seis;
    rd.FonteTamanhoPadrao = S17cpp;
    rd.TamanhoQteLinhas = linesPerPage;
    rd.TamanhoQteColunas = 140;
    rd.Abrir();
    std::exception_ptr failure;
    // Declared outside the loop so that the bills share its rows; the next job starts empty and
    // reads the properties afresh.
    TRuralProperties rural;
    try {
        const auto& selected = F.DBGrid1->SelectedRows();
        for (int i = 0; i < selected.Count(); ++i) {
            F.Q_Fretes->GotoBookmark(selected[i]);
            // The first bill goes on the page already open after Abrir, so three bills make two
            // calls here.
            if (i > 0) rd.Novapagina();
            printBill(F, rural);
        }
    } catch (...) {
        // Held back rather than rethrown at once, because the report must still be closed and the
        // list refreshed; the remaining bills are not printed.
        failure = std::current_exception();
    }
    rd.Fechar();
    // Must follow the loop: it closes the result set that the selected bookmarks point into.
    F.RefreshFreightList();
    if (failure) std::rethrow_exception(failure);
}

namespace {
std::string Text(TF_Fretes_CTRC& F, const char* column) {
    return F.Q_Fretes->FieldByName(column)->AsString();
}

// Re-opens the host's rural-property query on the property of the bill's column.
void Rural(TF_Fretes_CTRC& F, const char* keyColumn) {
    TQuery& q = *F.Q_PropriedadeRural;
    q.Close();
    q.ParamByName("PROPRIEDADE").SetValue(F.Q_Fretes->FieldByName(keyColumn)->Value());
    q.Open();
}

std::string Property(TF_Fretes_CTRC& F, const char* column) {
    return F.Q_PropriedadeRural->FieldByName(column)->AsString();
}

// A text no key value renders as, for bills without a property.
constexpr const char* kNoKey = "\x01";

// The typed delivery value when the bill has one (only NULL counts as none), else the fallback.
std::string Typed(TF_Fretes_CTRC& F, const char* column, const std::string& fallback) {
    TField* f = F.Q_Fretes->FieldByName(column);
    return f->IsNull() ? fallback : f->AsString();
}
} // namespace

const TRuralProperties::Row& TRuralProperties::Find(TF_Fretes_CTRC& F, const char* keyColumn) {
    const TField* key = F.Q_Fretes->FieldByName(keyColumn);
    // The slot is claimed before the query runs. The key is the value's text, not the column, so a
    // sender and a recipient that both name property 15 share one row.
    const auto [at, added] = rows_.try_emplace(key->IsNull() ? kNoKey : key->AsString());
    if (!added) return at->second;
    try {
        Rural(F, keyColumn);
        at->second = {Property(F, "PROPRIEDADE"), Property(F, "CIDADE"), Property(F, "UF"),
                      Property(F, "CPF"), Property(F, "INSCRICAO")};
    } catch (...) {
        // Without this a failed read would leave an empty row, which the next Find for the same
        // key would return as if it had been read.
        rows_.erase(at);
        throw;
    }
    return at->second;
}

TFreightParty SenderBlock(TF_Fretes_CTRC& F, TRuralProperties& rural) {
    TFreightParty p;
    p.Name = Text(F, "NOME_REMETENTE");
    // Any flag value other than 1 takes the bill's own sender columns.
    if (F.Q_Fretes->FieldByName("PROPRIEDADE_RURAL_REMETENTE")->AsFloat() == 1) {
        const TRuralProperties::Row& property = rural.Find(F, "ID_PROPRIEDADE_REMETENTE");
        p.Address = property.Property;
        p.City = property.City;
        p.State = property.State;
        p.TaxNumber = property.TaxNumber;
        p.Registration = property.Registration;
    } else {
        p.Address = Text(F, "END_REMETENTE");
        p.City = Text(F, "CID_REMETENTE");
        p.State = Text(F, "UF_REMETENTE");
        p.TaxNumber = Text(F, "CPF_CNPJ_REMETENTE");
        p.Registration = Text(F, "RG_INSC_REMETENTE");
    }
    return p;
}

TFreightParty RecipientBlock(TF_Fretes_CTRC& F, TRuralProperties& rural) {
    TFreightParty p;
    p.Name = Text(F, "NOME_DESTINATARIO");
    if (F.Q_Fretes->FieldByName("PROPRIEDADE_RURAL_DESTINATARIO")->AsFloat() == 1) {
        const TRuralProperties::Row& property = rural.Find(F, "ID_PROPRIEDADE_DESTINATARIO");
        // Each of the three delivery columns falls back by itself: a typed city with a NULL
        // address prints the property's address beside the typed city. Tax number and registration
        // have no typed form.
        p.Address = Typed(F, "ENDERECO_DESTINATARIO", property.Property);
        p.City = Typed(F, "CIDADE_DESTINATARIO", property.City);
        p.State = Typed(F, "UF_DESTINATARIO", property.State);
        p.TaxNumber = property.TaxNumber;
        p.Registration = property.Registration;
    } else {
        p.Address = Typed(F, "ENDERECO_DESTINATARIO", Text(F, "END_DESTIN"));
        p.City = Typed(F, "CIDADE_DESTINATARIO", Text(F, "CID_DESTIN"));
        p.State = Typed(F, "UF_DESTINATARIO", Text(F, "UF_DESTIN"));
        p.TaxNumber = Text(F, "CPF_CNPJ_DESTINATARIO");
        p.Registration = Text(F, "RG_INSC_DESTINATARIO");
    }
    return p;
}

std::string FormatNumber(const TField* field, const char* mask) {
    return FormatFloat(mask, field->AsFloat());
}

std::string ObservationLine(TF_Fretes_CTRC& F) {
    // Trimming comes first, so blanks at the ends are gone before inner line breaks become spaces.
    return F.RemoveLineBreaks(Trim(Text(F, "OBSERVACAO")));
}

void TFreightPrinter::Left(int row, int column, int style, const std::string& text) {
    rd.ImpF(row, column, text, style, clNone);
}

void TFreightPrinter::Right(int row, int column, int style, const std::string& text) {
    rd.ImpD(row, column, text, style, clNone);
}
