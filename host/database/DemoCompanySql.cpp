// Demo rows: companies, branches, charts of accounts, finance lookups and collection types.
#include "DemoDataSql.h"

namespace hostdb::demo {

// Company 1 carries a small PNG logo (40 x 20 pixels).
const char* const CompaniesSql = R"SQL(
INSERT INTO "KARVO_FIS.EMPRESA" (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, CIDADE, UF, LOGOTIPO) VALUES
  (1, 'Karvo Transportes e Logística Ltda', 'KARVO LOG', '08452673000194', 'CASCAVEL', 'PR',
   X'89504E470D0A1A0A0000000D49484452000000280000001408020000007024E8EC0000005D4944415478DA6390B7CA1B10C430B22DFE8F0430956215A4B9C5B85C435B8BF104030D2DA685AD842DA691AD042CA69DADF82CA6A9AD842D1E807C3C603E1EB0381EC8548DC7EE4F2B19C84394965C74B218B3ACA6B2C5A30D015A220010AC6AE0054639270000000049454E44AE426082'),
  (2, 'Karvo Transportes e Logística Ltda - Filial Maringá', 'KARVO MARINGÁ', '08452673000275', 'MARINGÁ', 'PR', NULL),
  (3, 'Karvo Transportes e Logística Ltda - Filial Cuiabá', 'KARVO CUIABÁ', '08452673000356', 'CUIABÁ', 'MT', NULL),
  (4, 'Agropecuária Serra Verde S.A.', 'SERRA VERDE', '02731594000136', 'RONDONÓPOLIS', 'MT', NULL),
  (5, 'Comercial Boa Safra Ltda', 'BOA SAFRA', '11209358000145', 'RIO VERDE', 'GO', NULL),
  (6, 'Agropecuária Serra Verde S.A. - Filial Sorriso', 'SERRA VERDE SORRISO', '02731594000217', 'SORRISO', 'MT', NULL);
INSERT INTO "KARVO_FIS.FILIAL" (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES
  (1, 1), (1, 2), (1, 3), (4, 4), (4, 6), (5, 5);
)SQL";

// Companies 1 and 4 share the account codes of the unified chart; 2, 3, 5 and 6 have no accounts.
const char* const ChartOfAccountsSql = R"SQL(
INSERT INTO "KARVO_FIS.CONTA_CONTABIL" (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, CLASSIFICACAO, DESCRICAO, ATIVA) VALUES
  (1, 1, 1, '1', 'ATIVO', 1),
  (2, 1, 11, '1.1', 'ATIVO CIRCULANTE', 1),
  (3, 1, 1101, '1.1.01', 'DISPONÍVEL', 1),
  (4, 1, 1101001, '1.1.01.001', 'Caixa Geral', 1),
  (5, 1, 1101002, '1.1.01.002', 'Banco Itaú S.A. - C/C 12345-6', 1),
  (6, 1, 1102, '1.1.02', 'CLIENTES', 1),
  (7, 1, 1102001, '1.1.02.001', 'Clientes - Fretes a Receber', 1),
  (8, 1, 1102002, '1.1.02.002', 'Cartões de Crédito a Receber', 1),
  (9, 1, 1102003, '1.1.02.003', 'Cartões de Débito a Receber', 1),
  (10, 1, 1102004, '1.1.02.004', 'Cheques Pré-Datados a Receber', 0),
  (11, 1, 3, '3', 'RECEITAS', 1),
  (12, 1, 31, '3.1', 'RECEITA OPERACIONAL', 1),
  (13, 1, 3101, '3.1.01', 'RECEITA DE SERVIÇOS', 1),
  (14, 1, 3101001, '3.1.01.001', 'Receita de Fretes', 1),
  (101, 4, 1, '1', 'ATIVO', 1),
  (102, 4, 11, '1.1', 'ATIVO CIRCULANTE', 1),
  (103, 4, 1102, '1.1.02', 'CLIENTES', 1),
  (104, 4, 1102001, '1.1.02.001', 'Clientes Nacionais', 1),
  (105, 4, 1102002, '1.1.02.002', 'Cartões de Crédito a Receber', 1),
  (106, 4, 1102005, '1.1.02.005', 'Convênios a Receber', 0);
INSERT INTO "KARVO_GER.EMPENHO" (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES
  (1101, 'Disponível', 1, 1),
  (1101001, 'Caixa Geral', 1, 1),
  (1102001, 'Clientes - Fretes a Receber', 1, 0),
  (1102002, 'Cartões de Crédito a Receber', 1, 1),
  (1102003, 'Cartões de Débito a Receber', 1, 1),
  (1102004, 'Cheques Pré-Datados a Receber', 0, 1),
  (5001, 'Manutenção da Frota', 1, 1),
  (5002, 'Despesas Administrativas', 0, 0),
  (5003, 'Combustíveis e Lubrificantes', 1, 1);
INSERT INTO "KARVO_FIS.HISTORICO" (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO, TIPO) VALUES
  (1, 101, 'Recebimento de título em cartão de crédito', 'C'),
  (2, 102, 'Taxa de administração de cartão', 'D'),
  (3, 205, 'Liquidação de cobrança bancária', 'C'),
  (4, 310, 'Estorno de recebimento', 'D'),
  (5, 120, 'Recebimento de título em cartão de débito', 'C');
)SQL";

// Rows that the collection types below point at by key, so a changed key must be changed there
// too. Type 1, for example, names bank 341 and wallet 1, and that wallet belongs to bank 341 as
// well. Wallet 5 has no bank of its own, though type 4 pairs it with bank 399. Product lines are
// referenced by SEQUENCIAL_LINHA (1 to 5), not by CODIGO_LINHA (10 to 50). Keep bank 999 and the
// keys 99 of wallets, instructions, title species and APIs free: type 9 relies on their absence.
// API 4 is the inactive row without a URL, and no collection type uses it.
const char* const FinanceLookupsSql = R"SQL(
INSERT INTO "KARVO_FIN.BANCO" (CODIGO_BANCO, NOME) VALUES
  (1, 'Banco do Brasil S.A.'),
  (104, 'Caixa Econômica Federal'),
  (237, 'Banco Bradesco S.A.'),
  (341, 'Itaú Unibanco S.A.'),
  (399, 'HSBC Bank Brasil S.A.'),
  (748, 'Banco Cooperativo Sicredi S.A.'),
  (756, 'Banco Cooperativo do Brasil S.A. - Sicoob');
INSERT INTO "KARVO_FIN.CARTEIRA" (CODIGO_CARTEIRA, DESCRICAO, CODIGO_BANCO) VALUES
  (1, 'Carteira 109 - Cobrança Simples Itaú', 341),
  (2, 'Carteira 09 - Cobrança Registrada Bradesco', 237),
  (3, 'Carteira 17 - Cobrança Banco do Brasil', 1),
  (4, 'Carteira CNR - Cobrança Não Registrada HSBC', 399),
  (5, 'Carteira Própria da Loja', NULL),
  (6, 'Carteira RG - Caixa Registrada', 104);
INSERT INTO "KARVO_FIN.INSTRUCAO_COBRANCA" (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO) VALUES
  (1, 'Protestar após 5 dias úteis do vencimento'),
  (2, 'Não protestar'),
  (3, 'Cobrar juros de mora por dia de atraso'),
  (4, 'Devolver após 30 dias do vencimento'),
  (5, 'Conceder desconto até o vencimento');
INSERT INTO "KARVO_FIN.ESPECIE_TITULO" (SEQUENCIAL_ESPECIE_TITULO, DESCRICAO, SIGLA) VALUES
  (1, 'Duplicata Mercantil', 'DM'),
  (2, 'Duplicata de Serviço', 'DS'),
  (3, 'Nota Promissória', 'NP'),
  (4, 'Cheque', 'CH'),
  (5, 'Fatura de Cartão de Crédito', 'FCC'),
  (6, 'Recibo', 'RC');
INSERT INTO "KARVO_FIN.CREDENCIADORA_CARTAO" (ID_CREDENCIADORA_CARTAO, RAZAO_SOCIAL, CNPJ) VALUES
  (1, 'PagSul Credenciadora de Cartões S.A.', '05477126000175'),
  (2, 'Rede Planalto Meios de Pagamento Ltda', '07193441000104'),
  (3, 'Cirro Pagamentos S.A.', '03880492000145'),
  (4, 'Vale Certo Benefícios Ltda', '16042035000123');
INSERT INTO "KARVO_MAT.INTEGRACAO_API" (ID_INTEGRACAO_API, NOME, URL_BASE, ATIVA) VALUES
  (1, 'PagSul e-Commerce API v2', 'https://api.pagsul.example/v2', 1),
  (2, 'Rede Planalto Gateway', 'https://gateway.redeplanalto.example', 1),
  (3, 'Cirro Connect', 'https://connect.cirro.example', 1),
  (4, 'Conciliação de Cartões - Legado', NULL, 0);
INSERT INTO "KARVO_VEN.LINHA" (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES
  (1, 10, 'Fertilizantes'),
  (2, 20, 'Defensivos Agrícolas'),
  (3, 30, 'Sementes'),
  (4, 40, 'Nutrição Animal'),
  (5, 50, 'Peças e Implementos');
)SQL";

// One type per kind (CO, CA, CH, AV, CT), several banks, and type 9 whose bank, wallet,
// instruction, title species, commitment, acquirer, API, auto text, account and history all
// point at rows that do not exist. Wallets on banks 341 and 399 (12, 4) offer the registered-collection
// choice, the one on 237 (13) does not; card type 14 has no surcharge or instalment count yet.
const char* const CollectionTypesSql = R"SQL(
INSERT INTO "KARVO_FIN.ESPECIE_COBRANCA" (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO,
  COBRANCA_ELETRONICA, CODIGO_INSTRUCAO_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_EMPENHO,
  PERCENTUAL_MORA_DIARIA, VALOR_MINIMO, TAXA_ADICIONAL, CODIGO_CARTEIRA, MULTA, TIPO_IDENTIFICADOR_BOLETO,
  COBRANCA_REGISTRADA, PARTICIPA_COTA_FATURAMENTO, IMPRESSAO_VENCIMENTO_FAT, NAO_EMITE_BOLETO_FATURAMENTO,
  FLOATING, TIPO_INTEGRACAO_API, ID_INTEGRACAO_API, PREC_ACRESC_PRE_AUTORIZADO, ID_AUTO_TEXTO_INTEGRACAO,
  CONTA_CONTABIL_TITULO_CARTAO, HISTORICO_CONTABIL_CARTAO, MAXIMO_PARCELAS_CARTAO, MEIO_PAGAMENTO_SEFAZ,
  DESC_MEIO_PAGAMENTO_SEFAZ, PERMITE_PADRAO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA) VALUES
  (1, 'Cobrança Itaú Registrada', 'CO', 341, 1, 1, 1, 5001, 0.0333, 0, 0, 1, 2.00, 4, 1, 1, 'C', 0, 1,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '15', NULL, 1, 0, 0),
  (2, 'Cobrança Bradesco', 'CO', 237, 1, 3, 2, 5003, 0.05, 0, 0, 2, 2.00, 5, 1, 0, 'O', 0, 2,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '15', NULL, 1, 0, 0),
  (3, 'Cobrança HSBC Sem Registro', 'CO', 399, 0, 2, 1, NULL, 0.033, 0, 0, 4, 0, 4, 0, 0, 'O', 1, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '15', NULL, 0, 0, 0),
  (4, 'Carteira Loja', 'CA', 399, 0, NULL, 1, NULL, 0, 50.00, 3.50, 5, 0, 4, 1, 1, 'C', 1, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '05', NULL, 1, 1, 30.00),
  (5, 'Cheque Pré-Datado', 'CH', NULL, 0, NULL, 4, NULL, 0, 0, 0, NULL, 0, 4, 1, 0, 'O', 1, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '02', NULL, 1, 0, 0),
  (6, 'À Vista - Dinheiro', 'AV', NULL, 0, NULL, 6, NULL, 0, 0, 0, NULL, 0, 4, 1, 0, 'O', 1, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '01', NULL, 1, 0, 0),
  (7, 'Cartão de Crédito PagSul', 'CT', NULL, 0, NULL, 5, 1102002, 0, 0, 0, NULL, 0, 4, 1, 0, 'O', 1, 1,
   1, 1, 10.00, 1, 8, 1, 12, '03', NULL, 1, 1, 50.00),
  (8, 'Cartão de Débito Rede Planalto', 'CT', NULL, 0, NULL, 5, NULL, 0, 0, 0, NULL, 0, 4, 1, 0, 'O', 1, 0,
   2, 2, 0, 5, 9, 5, 1, '04', NULL, 1, 0, 0),
  (9, 'Cartão Convênio (cadastros ausentes)', 'CT', 999, 0, 99, 99, 999999, 0, 0, 0, 99, 0, 4, 1, 0, 'O', 1, 0,
   9, 99, 5.00, 99, 9999, 99, 6, '99', 'CARTÃO CONVÊNIO', 0, 0, 0),
  (10, 'Carteira Caixa Registrada', 'CA', 104, 1, 1, 1, NULL, 0.0333, 10.00, 1.50, 6, 2.00, 4, 1, 1, 'C', 0, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '05', NULL, 1, 0, 0),
  (11, 'Vale Transporte Convênio', 'AV', NULL, 0, NULL, 6, NULL, 0, 0, 0, NULL, 0, 4, 1, 0, 'O', 1, 0,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '99', 'VALE TRANSPORTE', 0, 0, 0),
  (12, 'Carteira Itaú Sem Registro', 'CA', 341, 1, 2, 1, 1101001, 0.0333, 25.00, 2.00, 1, 2.00, 4, 0, 1, 'C', 0, 1,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '05', NULL, 1, 0, 0),
  (13, 'Carteira Bradesco', 'CA', 237, 1, 1, 2, NULL, 0.05, 15.00, 1.00, 2, 2.00, 4, 1, 0, 'O', 0, 2,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, '05', NULL, 1, 0, 0),
  (14, 'Cartão Crédito Cirro', 'CT', NULL, 0, NULL, 5, 1102002, 0, 0, 0, NULL, 0, 4, 1, 0, 'O', 1, 1,
   3, 3, NULL, 2, NULL, 1, NULL, '03', NULL, 1, 0, 0);
INSERT INTO "KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO" (ID_ESPECIE_COBRANCA_CT_CARTAO, ID_ESPECIE_COBRANCA,
  CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES
  (1, 7, 1, 8),
  (2, 7, 4, 105),
  (3, 8, 1, 9);
INSERT INTO "KARVO_FIN.ESPECIE_COBRANCA_LINHA" (ID_ESPECIE_COBRANCA_LINHA, ID_ESPECIE_COBRANCA, SEQUENCIAL_LINHA,
  PERC_ACRESC_PRE_AUTORIZADO) VALUES
  (1, 7, 1, 5.50),
  (2, 7, 3, 12.00),
  (3, 8, 2, 3.00);
)SQL";

// Rights on the collection-type screen (ESPECIE_COBRANCA) and the freight-bill screen
// (CONHECIMENTO_TRANSPORTE); auto texts of notification processes 1 (card) and 2 (collection).
const char* const RightsAndTextsSql = R"SQL(
INSERT INTO "KARVO.PERMISSAO_TELA" (USUARIO, TELA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES
  ('ADMIN', 'ESPECIE_COBRANCA', 0, 0, 0),
  ('FINANCEIRO', 'ESPECIE_COBRANCA', 0, 0, 1),
  ('FATURISTA', 'ESPECIE_COBRANCA', 0, 1, 1),
  ('CONSULTA', 'ESPECIE_COBRANCA', 1, 1, 1),
  ('ADMIN', 'CONHECIMENTO_TRANSPORTE', 0, 0, 0),
  ('CONSULTA', 'CONHECIMENTO_TRANSPORTE', 1, 1, 1);
INSERT INTO "KARVO.AUTO_TEXTO" (ID_AUTO_TEXTO, NOME, ID_PROCESSO_NOTIFICACAO, ASSUNTO, TEXTO) VALUES
  (1, 'Pré-autorização de cartão aprovada', 1, 'Sua pré-autorização foi aprovada',
   'Prezado(a) cliente,' || char(13, 10) || 'a pré-autorização do seu pedido foi aprovada e o valor será capturado no faturamento.'),
  (2, 'Pré-autorização de cartão recusada', 1, 'Não foi possível aprovar a pré-autorização',
   'Prezado(a) cliente,' || char(13, 10) || 'a operadora do cartão recusou a pré-autorização. Entre em contato com nosso financeiro.'),
  (3, 'Lembrete de vencimento de boleto', 2, 'Seu boleto vence em breve',
   'Prezado(a) cliente,' || char(13, 10) || 'lembramos que o boleto do título abaixo vence nos próximos dias.'),
  (4, 'Confirmação de pagamento recebido', 2, 'Pagamento recebido',
   'Prezado(a) cliente,' || char(13, 10) || 'confirmamos o recebimento do pagamento. Obrigado!'),
  (5, 'Captura de pré-autorização realizada', 1, 'Cobrança efetivada no cartão',
   'Prezado(a) cliente,' || char(13, 10) || 'o valor pré-autorizado foi capturado no seu cartão.');
)SQL";

} // namespace hostdb::demo
