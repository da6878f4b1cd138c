#include "CursorRows.h"

CursorRowReader::CursorRowReader(std::vector<TFieldType> types) : types_(std::move(types)) {
    for (const TFieldType t : types_) {
        kinds_.push_back(ColumnStore::KindOf(t));
        plainText_.push_back(t == ftString || t == ftFixedChar || t == ftWideString);
    }
}

void CursorRowReader::Read(const DbCursor& cursor, ColumnStore& store, size_t row) const {
    for (int i = 0; i < static_cast<int>(types_.size()); ++i) {
        const auto k = static_cast<size_t>(i);
        bool typed = false;
        switch (kinds_[k]) {
        case ColumnStore::Kind::Integer: {
            int64_t v;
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
            if (plainText_[k] && (typed = cursor.ReadText(i, v))) store.SetText(row, i, v);
            break;
        }
        default:
            break;
        }
        // A new row is all NULL; what the typed reads leave is NULL or goes through ValueAs.
        if (!typed && !cursor.IsNull(i)) store.Set(row, i, cursor.ValueAs(i, types_[k]));
    }
}
