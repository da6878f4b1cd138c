// The session mailbox KARVO.KARVO_SESSION on PostgreSQL. Every connection of the server shares the
// product's tables, so the rows the host leaves for its own DBSync are kept per connection: the
// table KARVO.KARVO_SESSION_LINHA holds them with the connection that wrote them (its process and a
// key drawn once per connection and kept in its settings, so a process number the server reuses
// never finds another's rows), and KARVO.KARVO_SESSION is a view of the rows of the reading
// connection alone, written through as a table. The server's activity view cannot tell the key: it
// hides the start of a session from a role other than its login's, which is the case under
// KARVO_USER. Rows a connection left behind go at the next write of any connection.
#include "PgHostSql.h"

namespace hostdb::pg {

// A setting made inside a transaction or savepoint that is undone goes with it, and so do the rows
// written under it: the key read afterwards is always that of the rows still there.
const char* const SessionMailboxSql = R"SQL(
CREATE FUNCTION KARVO.ORA_SESSION_KEY() RETURNS TEXT LANGUAGE plpgsql VOLATILE AS $$
DECLARE chave TEXT := pg_catalog.current_setting('karvo.session_key', true);
BEGIN
  IF COALESCE(chave, '') = '' THEN
    chave := pg_catalog.pg_backend_pid() || '.' || pg_catalog.gen_random_uuid();
    PERFORM pg_catalog.set_config('karvo.session_key', chave, false);
  END IF;
  RETURN chave;
END $$;
ALTER TABLE KARVO.KARVO_SESSION RENAME TO KARVO_SESSION_LINHA;
ALTER TABLE KARVO.KARVO_SESSION_LINHA
  ADD COLUMN SESSAO_PID INTEGER NOT NULL DEFAULT pg_catalog.pg_backend_pid(),
  ADD COLUMN SESSAO_CHAVE TEXT NOT NULL DEFAULT KARVO.ORA_SESSION_KEY();
CREATE VIEW KARVO.KARVO_SESSION WITH (security_barrier) AS
  SELECT NAME, C_VALUE, N_VALUE FROM KARVO.KARVO_SESSION_LINHA WHERE SESSAO_CHAVE = KARVO.ORA_SESSION_KEY();
-- A row is stale when its process is gone, or is this connection's process in an earlier life.
-- The activity view is read afresh: once read, it stays as it was for the rest of the transaction,
-- and would not show a session started since. A row another transaction holds is left to it (its
-- own clean-up takes it): a write never waits for another session's transaction to end.
CREATE FUNCTION KARVO.ORA_SESSION_CLEANUP() RETURNS TRIGGER LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog AS $$
DECLARE chave TEXT := KARVO.ORA_SESSION_KEY();
BEGIN
  PERFORM pg_catalog.pg_stat_clear_snapshot();
  DELETE FROM KARVO.KARVO_SESSION_LINHA L
  WHERE L.ctid IN (
    SELECT S.ctid FROM KARVO.KARVO_SESSION_LINHA S
    WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity A WHERE A.pid = S.SESSAO_PID)
       OR (S.SESSAO_PID = pg_catalog.pg_backend_pid() AND S.SESSAO_CHAVE <> chave)
    FOR UPDATE SKIP LOCKED);
  RETURN NULL;
END $$;
CREATE TRIGGER KARVO_SESSION_CLEANUP BEFORE INSERT ON KARVO.KARVO_SESSION_LINHA
  FOR EACH STATEMENT EXECUTE FUNCTION KARVO.ORA_SESSION_CLEANUP();
)SQL";

// After the general grants: the rows are read and written through the view only.
const char* const SessionMailboxGrantsSql = R"SQL(
REVOKE ALL ON KARVO.KARVO_SESSION_LINHA FROM PUBLIC, karvo_user;
GRANT INSERT, UPDATE, DELETE ON KARVO.KARVO_SESSION TO karvo_user;
)SQL";

} // namespace hostdb::pg
