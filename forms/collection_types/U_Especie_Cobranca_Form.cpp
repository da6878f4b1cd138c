/*
 * Describes the browse screen as data: a query with cached updates, the update object that writes
 * its changes, a data source and a read-only grid. Rows flow from SelectSql through the query and
 * the data source into the grid, and changed rows go back through the update, insert or delete
 * statement. The components refer to one another, and to the form's event handlers, by name in
 * strings, so a renamed component or handler has to be changed here too. The grid's columns are
 * not part of the description; AddEspecieCobrancaColumns adds them to a grid it is given.
 */
#include "U_Especie_Cobranca_Form.h"
#include "vcl/DBGrid.h"

namespace {

// Every collection type with the texts of its lookups; rows whose lookups are missing stay listed.
// The whole statement is the filter's starting point, so criteria may use the derived columns too.
const char* const SelectSql = R"SQL(SELECT T.*
FROM (SELECT E.ID_ESPECIE_COBRANCA, E.DESCRICAO, E.TIPO, E.CODIGO_BANCO, E.COBRANCA_ELETRONICA,
             E.CODIGO_INSTRUCAO_COBRANCA, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_EMPENHO,
             E.PERCENTUAL_MORA_DIARIA, E.VALOR_MINIMO, E.TAXA_ADICIONAL, E.CODIGO_CARTEIRA, E.MULTA,
             E.TIPO_IDENTIFICADOR_BOLETO, E.COBRANCA_REGISTRADA, E.PARTICIPA_COTA_FATURAMENTO,
             E.IMPRESSAO_VENCIMENTO_FAT, E.NAO_EMITE_BOLETO_FATURAMENTO, E.FLOATING, E.TIPO_INTEGRACAO_API,
             E.ID_INTEGRACAO_API, E.PREC_ACRESC_PRE_AUTORIZADO, E.ID_AUTO_TEXTO_INTEGRACAO,
             E.CONTA_CONTABIL_TITULO_CARTAO, E.HISTORICO_CONTABIL_CARTAO, E.MAXIMO_PARCELAS_CARTAO,
             E.DESC_MEIO_PAGAMENTO_SEFAZ,
             DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'Cartão') DESCRICAO_TIPO,
             DECODE(E.COBRANCA_ELETRONICA, 1, 'Sim', 0, 'Não') DESCRICAO_COBRANCA_ELETRONICA,
             J.DESCRICAO DESCRICAO_CARTEIRA,
             B.NOME NOME_BANCO,
             I.DESCRICAO DESCRICAO_INSTRUCAO_COBRANCA,
             T.DESCRICAO DESCRICAO_ESPECIE_TITULO,
             M.DESCRICAO DESCRICAO_EMPENHO,
             IA.NOME NOME_INTEGRACAO_API,
             A.NOME NOME_AUTO_TEXTO_INTEGRACAO,
             EC.RAZAO_SOCIAL DESCRICAO_TIPO_INTEGRACAO,
             C.CONTA CODIGO_CONTA_CONTABIL_CARTAO,
             C.DESCRICAO DESCRICAO_CONTA_CARTAO,
             H.CODIGO_HISTORICO CODIGO_HISTORICO_CARTAO,
             H.DESCRICAO DESCRICAO_HISTORICO_CARTAO,
             CC.RAZAO_SOCIAL RAZAO_SOCIAL_CREDENCIADORA,
             SUBSTR(KARVO.FORMATA_CNPJ(CC.CNPJ), 1, 18) CNPJ_CREDENCIADORA,
             E.MEIO_PAGAMENTO_SEFAZ, E.PERMITE_PADRAO, E.VALIDA_MINIMO_PARCELAS, E.VALOR_MINIMO_PARCELA
        FROM KARVO_FIN.ESPECIE_COBRANCA E,
             KARVO_FIN.CARTEIRA J,
             KARVO_FIN.BANCO B,
             KARVO_FIN.INSTRUCAO_COBRANCA I,
             KARVO_FIN.ESPECIE_TITULO T,
             KARVO_GER.EMPENHO M,
             KARVO_MAT.INTEGRACAO_API IA,
             KARVO.AUTO_TEXTO A,
             KARVO_FIN.CREDENCIADORA_CARTAO EC,
             KARVO_FIS.CONTA_CONTABIL C,
             KARVO_FIS.HISTORICO H,
             KARVO_FIN.CREDENCIADORA_CARTAO CC
       WHERE E.CODIGO_CARTEIRA = J.CODIGO_CARTEIRA(+)
         AND B.CODIGO_BANCO(+) = E.CODIGO_BANCO
         AND I.CODIGO_INSTRUCAO_COBRANCA(+) = E.CODIGO_INSTRUCAO_COBRANCA
         AND T.SEQUENCIAL_ESPECIE_TITULO(+) = E.SEQUENCIAL_ESPECIE_TITULO
         AND M.CODIGO_EMPENHO(+) = E.CODIGO_EMPENHO
         AND E.ID_INTEGRACAO_API = IA.ID_INTEGRACAO_API(+)
         AND E.ID_AUTO_TEXTO_INTEGRACAO = A.ID_AUTO_TEXTO(+)
         AND E.TIPO_INTEGRACAO_API = EC.ID_CREDENCIADORA_CARTAO(+)
         AND E.CONTA_CONTABIL_TITULO_CARTAO = C.CODIGO_CONTA_CONTABIL(+)
         AND E.HISTORICO_CONTABIL_CARTAO = H.ID_HISTORICO(+)
         AND E.TIPO_INTEGRACAO_API = CC.ID_CREDENCIADORA_CARTAO(+)) T)SQL";

// Only columns of the table itself are written. The lookup texts the browse adds, such as
// NOME_BANCO or DESCRICAO_TIPO, can be set in the working row for display and never reach the
// database through this statement. CODIGO_BANCO, CODIGO_INSTRUCAO_COBRANCA, CODIGO_CARTEIRA and
// PARTICIPA_COTA_FATURAMENTO are read by the browse but left untouched here. NVL stores 0 when the
// daily interest, minimum value, additional fee or fine was emptied. The OLD_ prefix asks the
// update object for the value the field had before the edit, which is what finds the stored row.
const char* const ModifySql = R"SQL(update /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA
set
  DESCRICAO                    = :DESCRICAO,
  TIPO                         = :TIPO,
  COBRANCA_ELETRONICA          = :COBRANCA_ELETRONICA,
  TIPO_IDENTIFICADOR_BOLETO    = :TIPO_IDENTIFICADOR_BOLETO,
  COBRANCA_REGISTRADA          = :COBRANCA_REGISTRADA,
  SEQUENCIAL_ESPECIE_TITULO    = :SEQUENCIAL_ESPECIE_TITULO,
  CODIGO_EMPENHO               = :CODIGO_EMPENHO,
  PERCENTUAL_MORA_DIARIA       = NVL(:PERCENTUAL_MORA_DIARIA,0),
  VALOR_MINIMO                 = NVL(:VALOR_MINIMO,0),
  TAXA_ADICIONAL               = NVL(:TAXA_ADICIONAL,0),
  MULTA                        = NVL(:MULTA,0),
  IMPRESSAO_VENCIMENTO_FAT     = :IMPRESSAO_VENCIMENTO_FAT,
  NAO_EMITE_BOLETO_FATURAMENTO = :NAO_EMITE_BOLETO_FATURAMENTO,
  FLOATING                     = :FLOATING,
  TIPO_INTEGRACAO_API          = :TIPO_INTEGRACAO_API,
  ID_INTEGRACAO_API            = :ID_INTEGRACAO_API,
  PREC_ACRESC_PRE_AUTORIZADO   = :PREC_ACRESC_PRE_AUTORIZADO,
  ID_AUTO_TEXTO_INTEGRACAO     = :ID_AUTO_TEXTO_INTEGRACAO,
  CONTA_CONTABIL_TITULO_CARTAO = :CONTA_CONTABIL_TITULO_CARTAO,
  HISTORICO_CONTABIL_CARTAO    = :HISTORICO_CONTABIL_CARTAO,
  MAXIMO_PARCELAS_CARTAO       = :MAXIMO_PARCELAS_CARTAO,
  MEIO_PAGAMENTO_SEFAZ         = :MEIO_PAGAMENTO_SEFAZ,
  DESC_MEIO_PAGAMENTO_SEFAZ    = :DESC_MEIO_PAGAMENTO_SEFAZ,
  PERMITE_PADRAO               = :PERMITE_PADRAO,
  VALIDA_MINIMO_PARCELAS       = :VALIDA_MINIMO_PARCELAS,
  VALOR_MINIMO_PARCELA         = :VALOR_MINIMO_PARCELA
where
  ID_ESPECIE_COBRANCA = :OLD_ID_ESPECIE_COBRANCA)SQL";

// The columns are those of the update plus the key, which has already been drawn from the sequence
// when the row was inserted. Names and values are matched by position, so a new column must go to
// the same place in both lists, and into the update and the browse as well. There is no NVL here:
// the zeros of a new row come from the defaults set in AfterInsert.
const char* const InsertSql = R"SQL(insert into /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA
  (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, COBRANCA_ELETRONICA, TIPO_IDENTIFICADOR_BOLETO,
   COBRANCA_REGISTRADA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO, PERCENTUAL_MORA_DIARIA,
   VALOR_MINIMO, TAXA_ADICIONAL, MULTA, IMPRESSAO_VENCIMENTO_FAT, NAO_EMITE_BOLETO_FATURAMENTO,
   FLOATING, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API, PREC_ACRESC_PRE_AUTORIZADO,
   ID_AUTO_TEXTO_INTEGRACAO, CONTA_CONTABIL_TITULO_CARTAO, HISTORICO_CONTABIL_CARTAO,
   MAXIMO_PARCELAS_CARTAO, MEIO_PAGAMENTO_SEFAZ, DESC_MEIO_PAGAMENTO_SEFAZ, PERMITE_PADRAO,
   VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA)
values
  (:ID_ESPECIE_COBRANCA, :DESCRICAO, :TIPO, :COBRANCA_ELETRONICA, :TIPO_IDENTIFICADOR_BOLETO,
   :COBRANCA_REGISTRADA, :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_EMPENHO, :PERCENTUAL_MORA_DIARIA,
   :VALOR_MINIMO, :TAXA_ADICIONAL, :MULTA, :IMPRESSAO_VENCIMENTO_FAT, :NAO_EMITE_BOLETO_FATURAMENTO,
   :FLOATING, :TIPO_INTEGRACAO_API, :ID_INTEGRACAO_API, :PREC_ACRESC_PRE_AUTORIZADO,
   :ID_AUTO_TEXTO_INTEGRACAO, :CONTA_CONTABIL_TITULO_CARTAO, :HISTORICO_CONTABIL_CARTAO,
   :MAXIMO_PARCELAS_CARTAO, :MEIO_PAGAMENTO_SEFAZ, :DESC_MEIO_PAGAMENTO_SEFAZ, :PERMITE_PADRAO,
   :VALIDA_MINIMO_PARCELAS, :VALOR_MINIMO_PARCELA))SQL";

// As in the update, the key alone finds the row; the old values of the other columns are not
// compared.
const char* const DeleteSql = R"SQL(delete from /*PRG# 4390*/ KARVO_FIN.ESPECIE_COBRANCA
where
  ID_ESPECIE_COBRANCA = :OLD_ID_ESPECIE_COBRANCA)SQL";

} // namespace

// Named by the form's constructor (a second browse open at once gets a suffix).
const TFormDescription EspecieCobrancaDescription = {
    .Caption = "Espécie Cobrança",
    .Components =
        {
            {.Name = "B_Novo", .Handlers = {{"OnClick", "B_NovoClick"}}},
            {.Name = "B_Print", .Properties = {{"Enabled", "True"}}},
            {.Kind = "TUpdateSQL",
             .Name = "Upd_Especie_Cobranca",
             .Properties = {{"ModifySQL", ModifySql}, {"InsertSQL", InsertSql}, {"DeleteSQL", DeleteSql}}},
            {.Kind = "TQuery",
             .Name = "Q_Especie_Cobranca",
             .Properties = {{"DatabaseName", "Data_Base"},
                            {"CachedUpdates", "True"},
                            {"UpdateObject", "Upd_Especie_Cobranca"},
                            {"SQL", SelectSql}},
             .Handlers = {{"AfterOpen", "Q_Especie_CobrancaAfterOpen"},
                          {"AfterInsert", "Q_Especie_CobrancaAfterInsert"},
                          {"BeforePost", "Q_Especie_CobrancaBeforePost"}}},
            {.Kind = "TDataSource",
             .Name = "DS_Especie_Cobranca",
             .Properties = {{"DataSet", "Q_Especie_Cobranca"}}},
            {.Kind = "TDBGrid",
             .Name = "DBGrid1",
             .Bounds = TBounds{0, 37, 630, 304},
             .Properties = {{"Align", "alClient"},
                            {"DataSource", "DS_Especie_Cobranca"},
                            {"ReadOnly", "True"}},
             .Handlers = {{"OnDblClick", "DBGrid1DblClick"}, {"OnTitleClick", "OnCliqueTitulo"}}},
        },
};

// Columns are appended to whatever the grid already holds, so a second call on the same grid would
// show each of them twice.
void AddEspecieCobrancaColumns(TDBGrid& grid) {
    struct Column {
        const char* field;
        const char* title;
        int width; // 0: the field's own width
    };
    // Each field name must be a column of the browse statement. Type and electronic collection are
    // shown through their decoded texts, so a stored 'CO' appears as "Cobrança" and a 1 as "Sim",
    // while the bank appears as its bare code. The order here is the order on screen.
    static const Column columns[] = {{"ID_ESPECIE_COBRANCA", "Código", 0},
                                     {"DESCRICAO", "Descrição", 341},
                                     {"DESCRICAO_TIPO", "Tipo", 94},
                                     {"CODIGO_BANCO", "Banco", 0},
                                     {"DESCRICAO_COBRANCA_ELETRONICA", "Cobr. Eletrônica", 102}};
    for (const Column& c : columns) {
        TColumn* column = grid.Columns().Add();
        column->FieldName = c.field;
        // Without a caption of its own the column would be headed by the field's display label, by
        // default the raw column name.
        column->Title.SetCaption(c.title);
        column->Title.Alignment = taCenter;
        // A width of 0 means not set. ID_ESPECIE_COBRANCA skips this call and keeps the width the
        // grid derives from its field, whereas DESCRICAO is fixed at 341 pixels. Passing the 0 on
        // would leave a column with no visible width.
        if (c.width) column->SetWidth(c.width);
    }
}
