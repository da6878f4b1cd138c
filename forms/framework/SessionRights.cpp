/*
 * Asks the session package for three flags in one row; a NULL flag reads as 0, and only the value
 * 1 forbids the action.
 */
#include "SessionRights.h"
#include "db/Query.h"
#include "session/U_KARVO.h"

TSessionRights ReadSessionRights() {
    TQuery q;
    q.DatabaseName = kLibraryDatabase;
    q.SQL.Add("SELECT NVL(karvo.pkg_karvo.get_NO_INSERT,0) NO_INSERT, NVL(karvo.pkg_karvo.get_NO_UPDATE,0) "
              "NO_UPDATE, NVL(karvo.pkg_karvo.get_NO_DELETE,0) NO_DELETE from DUAL");
    q.Open();
    return {q.FieldByName("NO_INSERT")->AsInteger() == 1, q.FieldByName("NO_UPDATE")->AsInteger() == 1,
            q.FieldByName("NO_DELETE")->AsInteger() == 1};
}
