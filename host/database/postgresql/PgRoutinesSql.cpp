// The host's server routines on PostgreSQL, in PL/pgSQL, under the names the dialect's PostgreSQL
// target calls: "a.b.c" is the function A__B.C, "a.b" is A.B. Package state lives in the session's
// own settings ("karvo.*"), like an Oracle session's package variables; the empty setting counts
// as NULL, as an unset one does.
#include "PgHostSql.h"

namespace hostdb::pg {

const char* const RoutineSchemasSql = R"SQL(
CREATE SCHEMA KARVO__PKG_KARVO;
CREATE SCHEMA KARVO__PKG_ERRO;
CREATE SCHEMA KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL;
CREATE SCHEMA KARVO_FIS__PKG_CONTA_CONTABIL;
)SQL";

const char* const SessionRoutinesSql = R"SQL(
CREATE FUNCTION KARVO.ORA_SESSION_VALUE(name TEXT) RETURNS TEXT LANGUAGE sql STABLE AS
$$ SELECT NULLIF(pg_catalog.current_setting('karvo.' || name, true), '') $$;
CREATE FUNCTION KARVO.ORA_SET_SESSION_VALUE(name TEXT, value TEXT) RETURNS INTEGER LANGUAGE sql AS
$$ SELECT NULL::INTEGER FROM pg_catalog.set_config('karvo.' || name, COALESCE(value, ''), false) $$;
CREATE FUNCTION KARVO.ORA_INTEGER(n NUMERIC) RETURNS BIGINT LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF n <> trunc(n) THEN RAISE EXCEPTION 'ORA-06502: PL/SQL: erro numérico ou de valor'; END IF;
  RETURN n;
END $$;
CREATE FUNCTION KARVO__PKG_KARVO.SET_EMPRESA(n NUMERIC) RETURNS INTEGER LANGUAGE sql AS
$$ SELECT KARVO.ORA_SET_SESSION_VALUE('empresa', KARVO.ORA_INTEGER(n)::TEXT) $$;
CREATE FUNCTION KARVO__PKG_KARVO.GET_EMPRESA() RETURNS BIGINT LANGUAGE sql STABLE AS
$$ SELECT KARVO.ORA_SESSION_VALUE('empresa')::BIGINT $$;
CREATE FUNCTION KARVO__PKG_KARVO.SET_USUARIO(u TEXT) RETURNS INTEGER LANGUAGE sql AS
$$ SELECT KARVO.ORA_SET_SESSION_VALUE('usuario', upper(btrim(u))) $$;
CREATE FUNCTION KARVO__PKG_KARVO.SET_TELA(t TEXT) RETURNS INTEGER LANGUAGE sql AS
$$ SELECT KARVO.ORA_SET_SESSION_VALUE('tela', upper(btrim(t))) $$;
CREATE FUNCTION KARVO__PKG_KARVO.GET_NO_INSERT() RETURNS BIGINT LANGUAGE sql STABLE AS
$$ SELECT NO_INSERT::BIGINT FROM KARVO.PERMISSAO_TELA
   WHERE USUARIO = KARVO.ORA_SESSION_VALUE('usuario') AND TELA = KARVO.ORA_SESSION_VALUE('tela') $$;
CREATE FUNCTION KARVO__PKG_KARVO.GET_NO_UPDATE() RETURNS BIGINT LANGUAGE sql STABLE AS
$$ SELECT NO_UPDATE::BIGINT FROM KARVO.PERMISSAO_TELA
   WHERE USUARIO = KARVO.ORA_SESSION_VALUE('usuario') AND TELA = KARVO.ORA_SESSION_VALUE('tela') $$;
CREATE FUNCTION KARVO__PKG_KARVO.GET_NO_DELETE() RETURNS BIGINT LANGUAGE sql STABLE AS
$$ SELECT NO_DELETE::BIGINT FROM KARVO.PERMISSAO_TELA
   WHERE USUARIO = KARVO.ORA_SESSION_VALUE('usuario') AND TELA = KARVO.ORA_SESSION_VALUE('tela') $$;
CREATE FUNCTION KARVO.SET_NLS_PARAMETERS() RETURNS INTEGER LANGUAGE sql AS $$
  SELECT KARVO.ORA_SET_SESSION_VALUE('nls_language', 'BRAZILIAN PORTUGUESE');
  SELECT KARVO.ORA_SET_SESSION_VALUE('nls_territory', 'BRAZIL');
  SELECT KARVO.ORA_SET_SESSION_VALUE('nls_date_format', 'DD/MM/YYYY');
  SELECT KARVO.ORA_SET_SESSION_VALUE('nls_numeric_characters', ',.');
  SELECT KARVO.ORA_SET_SESSION_VALUE('nls_sort', 'BINARY');
$$;
CREATE FUNCTION KARVO.GET_NLS_PARAMETER(name TEXT) RETURNS TEXT LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN upper(btrim(name)) IN ('NLS_LANGUAGE', 'NLS_TERRITORY', 'NLS_DATE_FORMAT',
                                          'NLS_NUMERIC_CHARACTERS', 'NLS_SORT')
              THEN KARVO.ORA_SESSION_VALUE(lower(btrim(name))) END
$$;
)SQL";

// The rules of KARVO.MENSAGEM_ERRO in key order, PADRAO a LIKE pattern without an escape
// character, compared without regard to case; the message unchanged when none matches.
const char* const ErrorMessageRoutineSql = R"SQL(
CREATE FUNCTION KARVO__PKG_ERRO.MENSAGEM_ERRO(raw TEXT) RETURNS TEXT LANGUAGE sql STABLE AS $$
  SELECT COALESCE((SELECT MENSAGEM FROM KARVO.MENSAGEM_ERRO WHERE upper(raw) LIKE upper(PADRAO) ESCAPE ''
                   ORDER BY ID_MENSAGEM_ERRO LIMIT 1), raw)
$$;
)SQL";

// KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL: the online-accounting check. The statement that fails the
// check is undone with everything it wrote, settings included; the collection type it found stays
// in a temporary sequence of the session (sequences ignore rollbacks) until GRAVA_INCONSISTENCIA
// writes the findings or ZERA_INCONSISTENCIA drops them. Its description is the stored one, when
// the type exists.
const char* const AccountingCheckRoutinesSql = R"SQL(
CREATE FUNCTION KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(n NUMERIC) RETURNS INTEGER
LANGUAGE plpgsql AS $$
BEGIN
  CREATE TEMPORARY SEQUENCE IF NOT EXISTS KARVO_CTB_PENDENTE MINVALUE 0;
  PERFORM KARVO.ORA_SET_SESSION_VALUE('ctb_armada', CASE WHEN COALESCE(n, 0) <> 0 THEN '1' END);
  RETURN NULL;
END $$;
CREATE FUNCTION KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL.VALIDA_ESPECIE_COBRANCA(id NUMERIC, descricao TEXT)
RETURNS INTEGER LANGUAGE plpgsql AS $$
BEGIN
  IF KARVO.ORA_SESSION_VALUE('ctb_armada') IS NULL THEN RETURN NULL; END IF;
  PERFORM pg_catalog.setval('pg_temp.KARVO_CTB_PENDENTE', COALESCE(id, 0)::BIGINT, true);
  RAISE EXCEPTION 'ORA-20901: CTB_ONLINE - Inconsistência na contabilização online';
END $$;
CREATE FUNCTION KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA() RETURNS INTEGER
LANGUAGE plpgsql AS $$
BEGIN
  IF pg_catalog.to_regclass('pg_temp.KARVO_CTB_PENDENTE') IS NOT NULL THEN
    PERFORM pg_catalog.setval('pg_temp.KARVO_CTB_PENDENTE', 0, false);
  END IF;
  RETURN NULL;
END $$;
CREATE FUNCTION KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA() RETURNS INTEGER
LANGUAGE plpgsql AS $$
DECLARE
  chave BIGINT;
  pendente BOOLEAN;
  descricao TEXT;
  empresa BIGINT := KARVO__PKG_KARVO.GET_EMPRESA();
  hoje TIMESTAMP(0) := pg_catalog.date_trunc('day', LOCALTIMESTAMP);
BEGIN
  IF pg_catalog.to_regclass('pg_temp.KARVO_CTB_PENDENTE') IS NULL THEN RETURN NULL; END IF;
  SELECT last_value, is_called INTO chave, pendente FROM pg_temp.KARVO_CTB_PENDENTE;
  IF NOT pendente THEN RETURN NULL; END IF;
  SELECT E.DESCRICAO INTO descricao FROM KARVO_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = chave;
  descricao := COALESCE(descricao, '');
  INSERT INTO KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
  VALUES (empresa, hoje, chave, 'ESPÉCIE COBRANÇA', NULLIF(descricao, ''),
          'Não foi encontrada a conta contábil de contrapartida da espécie de cobrança ' || chave ||
          ' - ' || descricao || ' na empresa ' || COALESCE(empresa::TEXT, '(não definida)') ||
          '. A contabilização online exige que toda espécie de cobrança usada em títulos a receber possua '
          'conta contábil analítica configurada por empresa (Conta Contábil Título) e histórico contábil '
          'padrão cadastrado. Verifique o cadastro da espécie e os parâmetros de integração contábil antes '
          'de gravar novamente; enquanto a inconsistência existir, nenhum lançamento será gerado para os '
          'títulos desta espécie.'),
         (empresa, hoje, chave, 'LOTE CONTÁBIL', 'LOTE ONLINE',
          'Lote contábil online não gerado: débitos e créditos não conferem.');
  PERFORM pg_catalog.setval('pg_temp.KARVO_CTB_PENDENTE', 0, false);
  RETURN NULL;
END $$;
CREATE FUNCTION KARVO_FIN.TG_ESPECIE_COBRANCA_CTB() RETURNS TRIGGER LANGUAGE plpgsql AS $$
BEGIN
  PERFORM KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL.VALIDA_ESPECIE_COBRANCA(NEW.ID_ESPECIE_COBRANCA, NEW.DESCRICAO);
  RETURN NEW;
END $$;
CREATE TRIGGER TG_ESPECIE_COBRANCA_CTB BEFORE INSERT OR UPDATE ON KARVO_FIN.ESPECIE_COBRANCA
  FOR EACH ROW EXECUTE FUNCTION KARVO_FIN.TG_ESPECIE_COBRANCA_CTB();
)SQL";

// FORMATA_CNPJ: 14 digits as 99.999.999/9999-99, 11 as 999.999.999-99, anything else unchanged.
// POSSUI_FILHOS: 1 when an account of the same company is classified below the account's
// CLASSIFICACAO (children sort between "<classificacao>." and "<classificacao>/"), else 0.
const char* const TaxAndAccountRoutinesSql = R"SQL(
CREATE FUNCTION KARVO.FORMATA_CNPJ(x TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN x ~ '^[0-9]{14}$' THEN substr(x, 1, 2) || '.' || substr(x, 3, 3) || '.' || substr(x, 6, 3) || '/' ||
                                substr(x, 9, 4) || '-' || substr(x, 13)
    WHEN x ~ '^[0-9]{11}$' THEN substr(x, 1, 3) || '.' || substr(x, 4, 3) || '.' || substr(x, 7, 3) || '-' ||
                                substr(x, 10)
    ELSE NULLIF(x, '') END
$$;
CREATE FUNCTION KARVO_FIS__PKG_CONTA_CONTABIL.POSSUI_FILHOS(chave NUMERIC) RETURNS BIGINT LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN chave IS NULL THEN NULL
    WHEN EXISTS (SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL P, KARVO_FIS.CONTA_CONTABIL C
                 WHERE P.CODIGO_CONTA_CONTABIL = KARVO.ORA_INTEGER(chave) AND C.CODIGO_EMPRESA = P.CODIGO_EMPRESA
                   AND C.CLASSIFICACAO COLLATE "C" > P.CLASSIFICACAO || '.'
                   AND C.CLASSIFICACAO COLLATE "C" < P.CLASSIFICACAO || '/') THEN 1
    ELSE 0 END
$$;
)SQL";

} // namespace hostdb::pg
