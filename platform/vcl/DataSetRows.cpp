/*
 * Walks a dataset from first to last record with its controls disabled, then returns to the
 * starting record.
 */
#include "DataSetRows.h"

void ForEachRecord(TDataSet* ds, const std::function<bool(int)>& row) {
    if (!ds || !ds->Active()) return;
    if (ds->State() == dsEdit || ds->State() == dsInsert) {
        // RecNo counts from 1, the callback from 0: record 3 is passed as 2.
        row(ds->RecNo() > 0 ? ds->RecNo() - 1 : 0);
        return;
    }
    if (ds->IsEmpty()) return;
    ds->DisableControls();
    const TBookmark here = ds->GetBookmark();
    // A destructor does the restoring, so it also happens when row throws; the move back comes
    // before controls are enabled.
    struct Restore {
        TDataSet* ds;
        TBookmark here;
        ~Restore() {
            if (ds->BookmarkValid(here)) ds->GotoBookmark(here);
            ds->EnableControls();
        }
    } restore{ds, here};
    ds->First();
    for (int i = 0; !ds->Eof(); ++i) {
        if (!row(i)) break;
        ds->Next();
    }
}
