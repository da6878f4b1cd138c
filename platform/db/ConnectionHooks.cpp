/*
 * Keeps one process-wide list of hooks, changed only during process setup and run in the order
 * they were added.
 */
#include "ConnectionHooks.h"
#include "rtl/ProcessState.h"

namespace {
std::vector<ConnectionHook>& Hooks() {
    // Built at first use, so adding a hook does not depend on the order of static initialisation.
    static std::vector<ConnectionHook> hooks;
    return hooks;
}
} // namespace

void AddConnectionHook(ConnectionHook hook) {
    AssertProcessSetup("the connection hooks");
    Hooks().push_back(std::move(hook));
}
void ClearConnectionHooks() {
    AssertProcessSetup("the connection hooks");
    Hooks().clear();
}
void RunConnectionHooks(DbConnection& connection, oracle::OracleDialect& dialect) {
    for (const ConnectionHook& hook : Hooks())
        hook(connection, dialect);
}
