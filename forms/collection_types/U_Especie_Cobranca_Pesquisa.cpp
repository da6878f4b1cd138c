/*
 * Loads a statement into the one shared lookup dialog, after closing its query and dropping the
 * previous text, and returns the dialog's result.
 */
#include "U_Especie_Cobranca_Pesquisa.h"
#include "db/Query.h"
#include "forms/framework/U_PesquisaGlobal.h"

Variant PesquisaCodigo(const std::vector<std::string>& lines, int resultField) {
    TQuery* query = F_PesquisaGlobal->Query;
    query->Close();
    query->SQL.Clear();
    for (const std::string& line : lines)
        query->SQL.Add(line);
    F_PesquisaGlobal->ResultField = resultField;
    F_PesquisaGlobal->WordSearch = false;
    return F_PesquisaGlobal->Open();
}
