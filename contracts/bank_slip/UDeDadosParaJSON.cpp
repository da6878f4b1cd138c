/*
 * Builds five global lists that map data-set columns or JSON field names to the kind of value each
 * field holds, and releases them again. Initialization fills the lists through Coluna and Campo,
 * which both end in Adiciona; Finalization hands each list to Libera, which frees the entries and
 * then the list. Between the two calls the pointers are set, and outside them they are null, which
 * TituloParaJSON tests before it reads the title list.
 */
#include "UDeDadosParaJSON.h"
#include <memory>

TStringList* ListaCamposTitulo = nullptr;
TStringList* ListaCamposImpressao = nullptr;
TStringList* ListaCamposCedente = nullptr;
TStringList* ListaCamposConta = nullptr;
TStringList* ListaCamposConvenio = nullptr;

namespace {
// The list receives a raw pointer to a new entry, and Libera later deletes it through that slot.
// Entries are stored as plain objects, so readers cast them back to TDeDadosParaJSON; an object of
// another type in these lists would break that cast.
void Adiciona(TStringList* lista, const std::string& chave, const std::string& colunaDataSet,
              const std::string& colunaAPI, TJSONTipoCampo tipo) {
    lista->AddObject(chave, new TDeDadosParaJSON(colunaDataSet, colunaAPI, tipo));
}

// A line keyed by its data-set column.
void Coluna(TStringList* lista, const std::string& coluna, const std::string& campoAPI, TJSONTipoCampo tipo) {
    Adiciona(lista, coluna, coluna, campoAPI, tipo);
}

// A line keyed by its JSON field name; the entry's names stay empty.
void Campo(TStringList* lista, const std::string& campoAPI, TJSONTipoCampo tipo) {
    Adiciona(lista, campoAPI, "", "", tipo);
}

// Takes the pointer by reference so that the global itself becomes null. That makes a second
// release harmless and lets readers see that the list is gone.
void Libera(TStringList*& lista) {
    if (!lista) return;
    for (int i = 0; i < lista->Count(); ++i) {
        try {
            // The unique_ptr deletes the entry at the end of the try block, after SetObject has
            // cleared the slot, so the list does not keep the address of a freed entry when it is
            // deleted in turn.
            std::unique_ptr<TObject> entrada(lista->Objects(i));
            lista->SetObject(i, nullptr);
        } catch (...) {
            // An entry that cannot be fetched or freed is left; the next one is freed.
        }
    }
    delete lista;
    lista = nullptr;
}
} // namespace

void UDeDadosParaJSON_Initialization() {
    // Each call allocates new lists and overwrites the globals, so Finalization has to run before
    // this is called again.
    ListaCamposTitulo = new TStringList;
    // The order of these lines is the order of the fields in the title message, and the tests
    // check positions and the count of 58. A line put in the middle shifts the ones after it.
    TStringList* t = ListaCamposTitulo;
    Coluna(t, "LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString);
    Coluna(t, "CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString);
    Coluna(t, "DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString);
    Coluna(t, "ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString);
    Coluna(t, "CODIGO_BANCO", "CedenteContaCodigoBanco", tpString);
    Coluna(t, "CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString);
    Coluna(t, "EMAIL_FINANCEIRO", "SacadoEmail", tpString);
    Coluna(t, "ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString);
    Coluna(t, "BAIRRO", "SacadoEnderecoBairro", tpString);
    Coluna(t, "CEP", "SacadoEnderecoCep", tpString);
    Coluna(t, "CIDADE", "SacadoEnderecoCidade", tpString);
    Coluna(t, "COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString);
    Coluna(t, "ENDERECO", "SacadoEnderecoLogradouro", tpString);
    Coluna(t, "SacadoEnderecoPais", "SacadoEnderecoPais", tpString);
    Coluna(t, "UF", "SacadoEnderecoUf", tpString);
    Coluna(t, "NOME_CLIENTE", "SacadoNome", tpString);
    Coluna(t, "SacadoTelefone", "SacadoTelefone", tpString);
    Coluna(t, "SacadoCelular", "SacadoCelular", tpString);
    // The dates are string lines on purpose of format: a text column passes through unchanged,
    // such as "05/01/2025", while a date column is written as ISO 8601 by the default case of
    // TituloParaJSON.
    Coluna(t, "DATA_EMISSAO", "TituloDataEmissao", tpString);
    Coluna(t, "DATA_VENCIMENTO", "TituloDataVencimento", tpString);
    Coluna(t, "NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString);
    Coluna(t, "NUMERO_TITULO", "TituloNumeroDocumento", tpString);
    // This is the one title line of kind tpMoney, so it alone is rounded to two decimals and
    // written as a JSON number.
    Coluna(t, "VALOR", "TituloValor", tpMoney);
    Coluna(t, "ACEITE_COBRANCA", "TituloAceite", tpString);
    Coluna(t, "TituloDocEspecie", "TituloDocEspecie", tpString);
    // An empty column name keeps the field in the mapping but out of the message, because
    // TituloParaJSON skips such lines. These lines share the empty key, so they cannot be told
    // apart by key, only by position or by NomeColunaAPI.
    Coluna(t, "", "TituloCodDesconto", tpString);
    Coluna(t, "DATA_DESCONTO", "TituloDataDesconto", tpString);
    // Being a string line, this value is not rounded and goes out as the text that AsString
    // returns, in quotes. The same holds for MULTA below.
    Coluna(t, "DESCONTO", "TituloValorDescontoTaxa", tpString);
    for (const char* campo : {"TituloCodDesconto2", "TituloDataDesconto2", "TituloValorDescontoTaxa2",
                              "TituloCodigoJuros", "TituloDataJuros", "TituloValorJuros"})
        Coluna(t, "", campo, tpString);
    Coluna(t, "TituloCodigoMulta", "TituloCodigoMulta", tpString);
    Coluna(t, "TituloDataMulta", "TituloDataMulta", tpString);
    Coluna(t, "MULTA", "TituloValorMultaTaxa", tpString);
    Coluna(t, "TituloCodProtesto", "TituloCodProtesto", tpString);
    Coluna(t, "DIAS_PROTESTO", "TituloPrazoProtesto", tpString);
    for (const char* campo :
         {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista",
          "TituloSacadorAvalistaEndereco", "TituloSacadorAvalistaCidade", "TituloSacadorAvalistaCEP",
          "TituloSacadorAvalistaUF", "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto",
          "TituloCategoria", "TituloPostagemBoleto", "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos",
          "TituloInformacoesAdicionais", "TituloInstrucoes", "TituloParcela", "TituloVariacaoCarteira",
          "TituloCodigoReferencia", "TituloTipoCobranca"})
        Coluna(t, "", campo, tpString);

    // TituloParaJSON does not read this list, so a print column in the same row stays out of the
    // title message.
    ListaCamposImpressao = new TStringList;
    Coluna(ListaCamposImpressao, "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger);

    // In this list and the next two, the JSON field name is found only in the key;
    // NomeColunaDataSet and NomeColunaAPI both return empty strings.
    ListaCamposCedente = new TStringList;
    for (const char* campo :
         {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ", "CedenteEnderecoLogradouro",
          "CedenteEnderecoNumero", "CedenteEnderecoComplemento", "CedenteEnderecoBairro",
          "CedenteEnderecoCEP", "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"})
        Campo(ListaCamposCedente, campo, tpString);

    ListaCamposConta = new TStringList;
    for (const char* campo : {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero",
                              "ContaNumeroDV", "ContaTipo", "ContaCodigoBeneficiario", "ContaCodigoEmpresa"})
        Campo(ListaCamposConta, campo, tpString);
    // The booleans follow the eight string lines, at indexes 8 and 9.
    Campo(ListaCamposConta, "ContaValidacaoAtiva", tpBoolean);
    Campo(ListaCamposConta, "ContaImpressaoAtualizada", tpBoolean);

    ListaCamposConvenio = new TStringList;
    TStringList* c = ListaCamposConvenio;
    Campo(c, "ConvenioNumero", tpString);
    Campo(c, "ConvenioDescricao", tpString);
    Campo(c, "ConvenioCarteira", tpString);
    Campo(c, "ConvenioEspecie", tpString);
    Campo(c, "ConvenioPadraoCNAB", tpString);
    Campo(c, "ConvenioReiniciarDiariamente", tpBoolean);
    Campo(c, "ConvenioNumeroRemessa", tpString);
    Campo(c, "ConvenioUtilizaVan", tpBoolean);
    Campo(c, "Conta", tpInteger);
    Campo(c, "ConvenioDensidaDeRemessa", tpInteger);
    Campo(c, "ConvenioApiId", tpString);
    Campo(c, "ConvenioApiKey", tpString);
    Campo(c, "ConvenioApiSecret", tpString);
    Campo(c, "ConvenioEstacao", tpString);
    Campo(c, "ConvenioNossoNumeroBanco", tpBoolean);
}

// Leaves the five pointers null. Calling it twice, or before any Initialization, does nothing, and
// TituloParaJSON raises EInvalidOperation from then on.
void UDeDadosParaJSON_Finalization() {
    Libera(ListaCamposTitulo);
    Libera(ListaCamposImpressao);
    Libera(ListaCamposCedente);
    Libera(ListaCamposConta);
    Libera(ListaCamposConvenio);
}
