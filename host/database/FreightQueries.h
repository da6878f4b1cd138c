#pragma once
// The two queries of the host's freight-bill form, in the server's SQL.
//
// FreightListSql lists the freight bills of one company whose status is one of :Pendentes,
// :Impressos, :Cancelados ('P', 'I', 'C', or ' ' for a status left out) and whose emission date
// lies between :Data_Inicial and :Data_Final (whole days), ordered by the key SEQUENCIAL_CTRC,
// the first column. CODIGO_NATUREZA_OPERACAO is text with four integer digits and, only when the
// code has a fraction, one decimal after a point ("5353", "5353.1"). Tax numbers of parties come
// formatted; the rural-property data of sender and recipient is left to RuralPropertySql.
//
// RuralPropertySql reads one rural property by :Propriedade, its key.

namespace hostdb {

inline constexpr const char* FreightListSql = R"SQL(SELECT C.SEQUENCIAL_CTRC,
       C.NUMERO_CTRC,
       DECODE(C.CODIGO_NATUREZA_OPERACAO, TRUNC(C.CODIGO_NATUREZA_OPERACAO),
              TO_CHAR(C.CODIGO_NATUREZA_OPERACAO, 'FM0000'),
              TO_CHAR(C.CODIGO_NATUREZA_OPERACAO, 'FM0000.0')) CODIGO_NATUREZA_OPERACAO,
       C.DATA_EMISSAO,
       C.SEQUENCIAL_NOTA_SAIDA_FRETE,
       C.STATUS,
       C.CODIGO_EMPRESA,
       R.NOME NOME_REMETENTE,
       R.ENDERECO END_REMETENTE,
       R.CIDADE CID_REMETENTE,
       R.UF UF_REMETENTE,
       KARVO.FORMATA_CNPJ(R.CPF_CNPJ) CPF_CNPJ_REMETENTE,
       R.RG_INSCRICAO RG_INSC_REMETENTE,
       C.PROPRIEDADE_RURAL_REMETENTE,
       C.ID_PROPRIEDADE_REMETENTE,
       D.NOME NOME_DESTINATARIO,
       D.ENDERECO END_DESTIN,
       D.CIDADE CID_DESTIN,
       D.UF UF_DESTIN,
       KARVO.FORMATA_CNPJ(D.CPF_CNPJ) CPF_CNPJ_DESTINATARIO,
       D.RG_INSCRICAO RG_INSC_DESTINATARIO,
       C.ENDERECO_DESTINATARIO,
       C.CIDADE_DESTINATARIO,
       C.UF_DESTINATARIO,
       C.PROPRIEDADE_RURAL_DESTINATARIO,
       C.ID_PROPRIEDADE_DESTINATARIO,
       G.NOME NOME_CONSIGNATARIO,
       G.ENDERECO ENDERECO_CONSIGNATARIO,
       G.CIDADE CIDADE_CONSIGNATARIO,
       G.UF UF_CONSIGNATARIO,
       C.QUEMPAGA,
       C.DESCRICAO_NATUREZA,
       C.QTDE_VOLUMES,
       C.ESPECIE,
       C.PESO_FATURA,
       C.M3_LITROS,
       C.TOTAL_FATURA,
       C.NOTA_SAIDA_TRANSPORTADA,
       C.PESO_FRETE,
       C.VALOR_SUBTOTAL,
       C.VALOR_SEC_CAT,
       C.VALOR_DESPESAS,
       C.VALOR_PEDAGIO,
       C.VALOR_OUTROS,
       C.VALOR_TOTAL,
       C.BASE_CALCULO,
       C.ALIQUOTA,
       C.VALOR_ICMS,
       C.RAZAO_SOCIAL_TRANSPORTADORA,
       C.ENDERECO_TRANSPORTADORA,
       C.CIDADE_TRANSPORTADORA,
       C.CGC_TRANSPORTADORA,
       C.TELEFONE_TRANSPORTADORA,
       C.NOME_MOTORISTA,
       C.CNH_MOTORISTA,
       C.RG_MOTORISTA,
       C.CPF_MOTORISTA,
       C.FONE_MOTORISTA,
       C.PLACA,
       C.PLACA_CARRETA,
       C.CIDADE_PLACA,
       C.OBSERVACAO
  FROM KARVO_FIS.CONHECIMENTO_TRANSPORTE C,
       KARVO.ENTIDADE R,
       KARVO.ENTIDADE D,
       KARVO.ENTIDADE G
 WHERE R.ID_ENTIDADE = C.ID_REMETENTE
   AND D.ID_ENTIDADE = C.ID_DESTINATARIO
   AND G.ID_ENTIDADE(+) = C.ID_CONSIGNATARIO
   AND C.CODIGO_EMPRESA = :Empresa
   AND C.STATUS IN (:Pendentes, :Impressos, :Cancelados)
   AND TRUNC(C.DATA_EMISSAO) BETWEEN TRUNC(:Data_Inicial) AND TRUNC(:Data_Final)
 ORDER BY C.SEQUENCIAL_CTRC)SQL";

inline constexpr const char* RuralPropertySql = R"SQL(SELECT P.PROPRIEDADE,
       P.CIDADE,
       P.UF,
       P.ENDERECO,
       P.INSCRICAO,
       KARVO.FORMATA_CNPJ(P.CPF) CPF
  FROM KARVO.PROPRIEDADE_RURAL P
 WHERE P.ID_PROPRIEDADE = :Propriedade)SQL";

} // namespace hostdb
