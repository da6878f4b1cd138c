/*
 * Copies the cursor's current row into a row of the column store, avoiding a Variant where the
 * engine can hand over the column's own type. The constructor works out each column's kind once,
 * and ReadCells then follows it for every row, leaving to ReadOther the non-NULL values that no
 * typed read delivered.
 */
#include "CursorRows.h"

CursorRowReader::CursorRowReader(const std::vector<TFieldType>& types, const std::vector<bool>& mayWiden) {
    for (size_t i = 0; i < types.size(); ++i) {
        const TFieldType t = types[i];
        // mayWiden may be shorter than types; a column beyond its end counts as one that may not
        // widen.
        columns_.push_back({t, ColumnStore::KindOf(t), t == ftString || t == ftFixedChar || t == ftWideString,
                            i < mayWiden.size() && mayWiden[i]});
    }
}

void CursorRowReader::ReadCells(const DbCursor& cursor, ColumnStore& store, size_t row) const {
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
        const Column& column = columns_[static_cast<size_t>(i)];
        bool typed = false;
        switch (column.kind) {
        case ColumnStore::Kind::Integer: {
            int64_t v;
            // The assignment is intended: typed records whether the cursor filled v, which is
            // stored only then.
            if ((typed = cursor.ReadInt64(i, v))) store.SetInteger(row, i, v);
            break;
        }
        case ColumnStore::Kind::Float: {
            double v;
            if ((typed = cursor.ReadDouble(i, v))) store.SetFloat(row, i, v);
            break;
        }
        case ColumnStore::Kind::Date: {
            TDateTime v;
            if ((typed = cursor.ReadDateTime(i, v))) store.SetDate(row, i, v);
            break;
        }
        case ColumnStore::Kind::Text: {
            std::string_view v;
            // Only a plain text field keeps the engine's text as it is (a memo or blob may not).
            if (column.plainText && (typed = cursor.ReadText(i, v))) store.SetText(row, i, v);
            break;
        }
        default:
            break;
        }
        if (typed) continue;
        // NULL is written even though a new row starts that way: a row kept by ReuseOneRow still
        // holds the previous row's value.
        if (cursor.IsNull(i))
            store.SetNull(row, i);
        else
            ReadOther(cursor, store, row, i);
    }
}
