/*
 * Creates the demo database before growing its bills at the same path, then lists their keys from
 * the count.
 */
#include "BillDatabase.h"
#include "host/app/DemoBills.h"
#include "host/database/DemoDatabase.h"

std::string MakeBillDatabase(const std::string& path, int count) {
    hostdb::CreateDemoDatabase(path, hostdb::HostDbSettings{}, false);
    GrowDemoBills(path, count);
    return BillKeys(count);
}
