#pragma once
// Enumerations of the data-access layer, with the original names.
#include "rtl/Alignment.h"
#include <cstdint>

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor,
    ftFixedChar,
    ftWideString,
    ftLargeint
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };
using enum TDataSetState;

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };
using enum TParamType;

enum class TUpdateKind { ukModify, ukInsert, ukDelete };
using enum TUpdateKind;

enum class TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };
using enum TUpdateStatus;

// Provider flags: which fields take part in generated update statements and their WHERE clauses.
enum TProviderFlag : uint8_t { pfInUpdate = 1, pfInWhere = 2, pfInKey = 4, pfHidden = 8 };
using TProviderFlags = uint8_t;

// A record's identity in its dataset; stays valid while the record exists.
struct TBookmark {
    int64_t Id = -1;
    bool Valid() const { return Id >= 0; }
    friend bool operator==(TBookmark a, TBookmark b) { return a.Id == b.Id; }
    friend bool operator<(TBookmark a, TBookmark b) { return a.Id < b.Id; }
};

const char* FieldTypeName(TFieldType t);
