// The role KARVO_USER on PostgreSQL: a role without login that alone may write the product's tables.
// A login gets it only through "SET ROLE KARVO_USER IDENTIFIED BY p", which the driver runs as
// ORA_SET_ROLE('KARVO_USER', $password), the password a bound value:
//  - KARVO.ORA_ENABLE_ROLE (SECURITY DEFINER) compares the password with the stored bcrypt hash
//    (pgcrypto) and, when it matches, makes the session's login a member of the role until its
//    transaction ends: a deferred trigger takes the membership back at the commit, however the
//    routine was called (in autocommit, inside a transaction of the caller's own);
//  - ORA_SET_ROLE (the caller's rights: a SECURITY DEFINER routine cannot change the role) makes the
//    role the session's current role, which stays for the session once the membership is gone.
// No other session ever sees the membership, and the login cannot SET ROLE by itself later.
// ORA_ENABLE_ROLE is the one of them PUBLIC may run: ORA_SET_ROLE runs it with the caller's rights.
// A refused password fails inside ORA_ENABLE_ROLE, which keeps the failing statement out of the
// server's log.
#include "PgHostSql.h"

namespace hostdb::pg {

// Roles belong to the whole server: another database's init may be creating the role at the same
// time, and the one that loses that race meets the catalog's unique key, not duplicate_object.
const char* const CreateRoleSql = R"SQL(
DO $$ BEGIN
  CREATE ROLE KARVO_USER NOLOGIN;
EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL;
END $$
)SQL";

const char* const RoleRoutinesSql = R"SQL(
CREATE TABLE KARVO.ORA_ROLE_PASSWORD (
  ROLE_NAME VARCHAR(30) NOT NULL PRIMARY KEY,
  PASSWORD_HASH TEXT NOT NULL);
REVOKE ALL ON KARVO.ORA_ROLE_PASSWORD FROM PUBLIC;
-- The memberships lent in a transaction still in progress; none is ever committed.
CREATE TABLE KARVO.ORA_ROLE_LOAN (LOGIN_NAME TEXT NOT NULL);
REVOKE ALL ON KARVO.ORA_ROLE_LOAN FROM PUBLIC;
CREATE FUNCTION KARVO.ORA_END_ROLE_LOAN() RETURNS TRIGGER
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  EXECUTE format('REVOKE karvo_user FROM %I', NEW.LOGIN_NAME);
  DELETE FROM KARVO.ORA_ROLE_LOAN WHERE LOGIN_NAME = NEW.LOGIN_NAME;
  RETURN NULL;
END $$;
REVOKE ALL ON FUNCTION KARVO.ORA_END_ROLE_LOAN() FROM PUBLIC;
CREATE CONSTRAINT TRIGGER ORA_ROLE_LOAN_ENDS AFTER INSERT ON KARVO.ORA_ROLE_LOAN
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION KARVO.ORA_END_ROLE_LOAN();
CREATE FUNCTION KARVO.ORA_ENABLE_ROLE(given_role TEXT, given_password TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, karvo_ora, public AS $$
DECLARE
  wanted TEXT := upper(btrim(COALESCE(given_role, '')));
  stored TEXT;
BEGIN
  IF wanted <> 'KARVO_USER' THEN
    RAISE EXCEPTION 'ORA-01919: a função ''%'' não existe', wanted;
  END IF;
  SELECT PASSWORD_HASH INTO stored FROM KARVO.ORA_ROLE_PASSWORD WHERE ROLE_NAME = wanted;
  IF stored IS NULL OR COALESCE(given_password, '') = '' OR crypt(given_password, stored) <> stored THEN
    RAISE EXCEPTION 'ORA-01979: senha inválida ou ausente para a função ''KARVO_USER''';
  END IF;
  IF pg_has_role(session_user, 'karvo_user', 'MEMBER') THEN RETURN false; END IF;
  -- Granted first: the loan's trigger, even when made to fire at once, finds the membership.
  EXECUTE format('GRANT karvo_user TO %I', session_user);
  INSERT INTO KARVO.ORA_ROLE_LOAN (LOGIN_NAME) VALUES (session_user);
  RETURN true;
END $$;
ALTER FUNCTION KARVO.ORA_ENABLE_ROLE(TEXT, TEXT) SET log_min_error_statement = panic;
REVOKE ALL ON FUNCTION KARVO.ORA_ENABLE_ROLE(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KARVO.ORA_ENABLE_ROLE(TEXT, TEXT) TO PUBLIC;
CREATE OR REPLACE FUNCTION KARVO_ORA.ORA_SET_ROLE(given_role TEXT, given_password TEXT) RETURNS INTEGER
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM KARVO.ORA_ENABLE_ROLE(given_role, given_password);
  PERFORM pg_catalog.set_config('role', 'karvo_user', false);
  RETURN NULL;
END $$;
)SQL";

// Every login reads the product's tables and runs its routines; only KARVO_USER writes.
const char* const GrantsSql = R"SQL(
GRANT USAGE ON SCHEMA KARVO, KARVO_FIN, KARVO_FIS, KARVO_GER, KARVO_VEN, KARVO_MAT, KARVO__PKG_KARVO,
  KARVO__PKG_ERRO, KARVO_FIS__PKG_INCONSISTENCIA_CONTABIL, KARVO_FIS__PKG_CONTA_CONTABIL TO PUBLIC;
DO $$
DECLARE t RECORD;
BEGIN
  FOR t IN SELECT n.nspname, c.relname, c.relkind FROM pg_catalog.pg_class c
           JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace
           WHERE n.nspname IN ('karvo', 'karvo_fin', 'karvo_fis', 'karvo_ger', 'karvo_ven', 'karvo_mat')
             AND c.relkind IN ('r', 'v', 'S')
             AND c.relname NOT IN ('ora_role_password', 'ora_role_loan') LOOP
    IF t.relkind = 'S' THEN
      EXECUTE format('GRANT SELECT ON SEQUENCE %I.%I TO PUBLIC', t.nspname, t.relname);
      EXECUTE format('GRANT USAGE, UPDATE ON SEQUENCE %I.%I TO karvo_user', t.nspname, t.relname);
    ELSE
      EXECUTE format('GRANT SELECT ON %I.%I TO PUBLIC', t.nspname, t.relname);
      IF t.relkind = 'r' THEN
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I.%I TO karvo_user', t.nspname, t.relname);
      END IF;
    END IF;
  END LOOP;
END $$
)SQL";

} // namespace hostdb::pg
