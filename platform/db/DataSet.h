#pragma once
// Datasets: records fetched at open, a current record, the states inactive/browse/edit/insert with
// their before/after events, bookmarks, and cached updates applied through an update object.
#include "ColumnStore.h"
#include "DataSource.h"
#include "DbTypes.h"
#include "Field.h"
#include "PieceList.h"
#include "rtl/Component.h"
#include "rtl/Variant.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TDataSet;
using TDataSetNotifyEvent = std::function<void(TDataSet*)>;

class TFields {
  public:
    int Count() const { return static_cast<int>(items_.size()); }
    TField* operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
    TField* Fields(int i) const { return (*this)[i]; }
    TField* FindField(std::string_view name) const;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    friend class TDataSet;
    void Add(TField* f);
    void Clear();
    std::vector<TField*> items_;
    // Names match without regard to ASCII case, looked up without copying; the first of a name wins.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, TField*, NameHash, NameEqual> byName_;
};

// Applies one cached change of a dataset (TUpdateSQL is the one the product uses).
class TDataSetUpdateObject : public TComponent {
  public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TDataSetUpdateObject"; }
    virtual void Apply(TUpdateKind kind) = 0;
    TDataSet* DataSet() const { return dataSet_; }
    virtual void SetDataSet(TDataSet* ds) { dataSet_ = ds; }

  private:
    TDataSet* dataSet_ = nullptr;
};

enum TLocateOption : uint8_t { loCaseInsensitive = 1, loPartialKey = 2 };

class TDataSet : public TComponent {
  public:
    explicit TDataSet(TComponent* owner = nullptr);
    ~TDataSet() override;
    std::string ClassName() const override { return "TDataSet"; }

    // State
    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != dsInactive; }
    void SetActive(bool v) { v ? Open() : Close(); }
    void Open();
    void Close();
    bool Modified() const { return modified_; }
    // Numbers the openings of all datasets: fields made at one opening are not those of another.
    uint64_t OpenSerial() const { return openSerial_; }

    // Navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0 && state_ != dsInsert; }
    int RecNo() const; // 1-based, 0 when there is none
    void SetRecNo(int recNo);
    TBookmark GetBookmark() const;
    void GotoBookmark(TBookmark b);
    bool BookmarkValid(TBookmark b) const;
    void FreeBookmark(TBookmark) {}
    int CompareBookmarks(TBookmark a, TBookmark b) const;
    bool Locate(std::string_view keyFields, const Variant& keyValues, uint8_t options = 0);
    // The bookmark of the record at a 0-based position, and the position of a bookmark (-1 when its
    // record is not in view); both in constant time, for grids over many records.
    TBookmark BookmarkAt(int position) const;
    int PositionOfBookmark(TBookmark b) const { return PositionOf(b.Id); }

    // Reading for display: a grid draws the records in its window by pointing the fields at each in
    // turn, without scrolling and without events, as a data link reads its buffer. Positions count
    // the record being inserted at its place; the record being edited or inserted shows its edit
    // values. ShowForDisplay(-1) points the fields back at the current record.
    int DisplayCount() const;
    int DisplayPosition() const; // the current record's, -1 when there is none
    void ShowForDisplay(int displayPosition) const;
    TBookmark DisplayedBookmark() const; // of the record the fields read (none for one being inserted)
    // Changes whenever the records, their order or their values change (sums drawn are kept by it).
    uint64_t DataVersion() const { return dataVersion_; }
    // Counts the moves of the current record (a grid keeps it in view when it moved).
    uint64_t ScrollCount() const { return scrollCount_; }

    // Editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode(); // posts a modified record, cancels an unmodified one
    void UpdateRecord();    // bound controls write their pending text into the fields

    // Fields
    TFields& Fields() { return fields_; }
    const TFields& Fields() const { return fields_; }
    int FieldCount() const { return fields_.Count(); }
    TField* FieldByName(std::string_view name) const; // raises "<name>: Field 'X' not found"
    TField* FindField(std::string_view name) const { return fields_.FindField(name); }
    Variant FieldValues(std::string_view name) const { return FieldByName(name)->Value(); }

    // Bound controls
    void DisableControls() { ++disableCount_; }
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Cached updates
    bool CachedUpdates = false;
    TDataSetUpdateObject* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(TDataSetUpdateObject* u);
    bool UpdatesPending() const;
    TUpdateStatus UpdateStatus() const;
    void ApplyUpdates();  // runs the update object for every cached change, in order
    void CommitUpdates(); // forgets the applied changes: the cache becomes the read state
    void CancelUpdates(); // puts every record back as it was read

    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeInsert, AfterInsert, BeforeEdit,
        AfterEdit, BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete, BeforeScroll,
        AfterScroll, OnNewRecord;

    // Used by fields, update objects and data sources.
    Variant GetFieldValue(int index) const;
    // Where the value of a field of the current record is: a Variant (the edit buffer, a changed
    // record, a value kept untyped) or a typed cell of the column store.
    struct FieldCell {
        const Variant* variant = nullptr;
        const ColumnStore* store = nullptr; // with the row, when variant is null
        size_t row = 0;
    };
    FieldCell CellOf(int index) const;
    Variant GetOldFieldValue(int index) const;
    void SetFieldValue(TField* field, const Variant& v);
    void AddDataSource(TDataSource* ds);
    void RemoveDataSource(TDataSource* ds);
    // Tells the linked data sources, or holds the change back while controls are disabled.
    void DataEvent(TDataEvent event, TField* field = nullptr) {
        if (dataSources_.empty() && disableCount_ == 0) return; // every scroll comes here
        TellDataSources(event, field);
    }

  protected:
    // The subclass opens its cursor: it creates the fields (AddField) and the records
    // (AppendStoredRecord, its values written into Store()).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // A forward-only dataset keeps just its current record: each step forward reads the next one
    // into the store's row 0 (FetchNext, false at the end); it cannot go back or be edited.
    virtual bool IsUniDirectional() const { return false; }
    virtual bool FetchNext() { return false; }
    // The field's column in the store is added with it, unless the subclass added it before (of
    // the field's type), to fill it before it made the field.
    TField* AddField(std::unique_ptr<TField> field);
    ColumnStore& Store() { return CurrentOpening().store; }
    // Appends a record of NULLs and returns its row in the store, to be filled in place (an opening
    // that fails half way is closed, so no half-filled record is ever read).
    size_t AppendStoredRecord();
    void Notification(TComponent* c, TOperation op) override;

  private:
    // 16 bytes: one is kept for every row of an opening.
    struct Record {
        int64_t id;
        uint32_t row;              // its values in the store: as read, or as last posted or committed
        int32_t changed : 28 = -1; // its values as edited under cached updates (changed_), the store
                                   // keeping the ones read; -1 for none
        TUpdateStatus status : 3 = usUnmodified; // signed: three bits hold the four

        bool logged : 1 = false; // appears in the update log
    };
    static_assert(sizeof(Record) == 16);
    Record* Current() const {
        if (cur_ < 0 || cur_ >= static_cast<int>(view_.size())) return nullptr;
        return view_[static_cast<size_t>(cur_)];
    }
    Variant ValueOf(const Record* r, int index) const;
    Variant OldValueOf(const Record* r, int index) const;
    void ReadValues(const Record* r, std::vector<Variant>& values) const;
    // Writes the values where the record's current values are.
    void WriteValues(Record* r, const std::vector<Variant>& values);
    void KeepChanged(Record* r, const std::vector<Variant>& values);
    void ForgetChanged(Record* r);
    void RebuildView();
    // Position of a record in the view by its id, -1 when it is not there. The index is built on
    // the first look-up after the view changed.
    int PositionOf(int64_t id) const;
    void ViewChanged() {
        positionsStale_ = textIndex_.stale = true;
        ++dataVersion_;
    }
    void ValuesChanged() {
        textIndex_.stale = true;
        ++dataVersion_;
    }
    // The first position of a text in a field, as Locate of one text key without options finds
    // it; -2 when the field's values cannot be indexed (Locate then compares every record).
    int FirstPositionOfText(const TField* field, const std::string& text) const;
    bool MoveToPosition(int position);
    void SetState(TDataSetState s);
    void TellDataSources(TDataEvent event, TField* field);
    void Scrolled(bool before);
    void CheckActive() const;
    void CheckBidirectional(const char* operation) const;
    void ClearBlobModified();
    void LogChange(Record* r);
    void BeginInsert(bool append);
    void PostToRecord();
    void FireEvent(const TDataSetNotifyEvent& e) {
        if (e) e(this);
    }

    friend class TDataSetApplyScope;
    TDataSetState state_ = dsInactive;
    TFields fields_;
    std::vector<std::unique_ptr<TField>> ownedFields_;
    std::vector<TBlobField*> blobFields_; // the fields with a Modified flag, found once
    // The records of one opening and their values, released at close.
    struct Opening {
        ColumnStore store;
        PieceList<Record> records;                 // every record of this opening, addresses stable
        std::vector<std::vector<Variant>> changed; // records' values edited in cached mode
        std::vector<int32_t> freeChanged;          // slots of changed free for reuse
    };
    std::unique_ptr<Opening> opening_;
    Opening& CurrentOpening();
    // In order, deleted cached records included; kept only once the order departs from that of the
    // opening's list (an insertion inside it, a deletion): a plain opening keeps no list of records.
    std::vector<Record*>& Records();
    std::vector<Record*> records_;
    bool recordsInListOrder_ = true;
    // The visible records: while they are the opening's list in its order (a plain opening), that
    // list itself, with no list of pointers beside it; otherwise a list of their own.
    class View {
      public:
        size_t size() const { return all_ ? all_->size() : own_.size(); }
        bool empty() const { return size() == 0; }
        Record* operator[](size_t k) const { return all_ ? &(*all_)[k] : own_[k]; }
        void Follow(PieceList<Record>* all) {
            all_ = all;
            own_.clear();
        }
        void clear() { Follow(nullptr); }
        void reserve(size_t n) { own_.reserve(n); }
        void push_back(Record* r) { own_.push_back(r); } // of a list of its own
        // A record appended to the opening's list, after every other.
        void Appended(Record* r) {
            if (!all_) own_.push_back(r);
        }

      private:
        PieceList<Record>* all_ = nullptr;
        std::vector<Record*> own_;
    };
    View view_;
    mutable std::unordered_map<int64_t, int> positions_; // record id -> position in view_
    mutable bool positionsStale_ = true;
    struct TextIndex {
        bool stale = true;
        int field = -1;
        char decimalSeparator = 0; // numbers show with the separator of the moment
        bool usable = false;
        std::unordered_map<std::string, int> first;
    };
    mutable TextIndex textIndex_;
    std::vector<Record*> log_; // cached changes in the order they were made
    uint64_t openSerial_ = 0;
    int cur_ = -1;
    mutable const Record* display_ = nullptr; // the record the fields read for display, if not the current
    uint64_t dataVersion_ = 0;
    uint64_t scrollCount_ = 0;
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    std::vector<Variant> buffer_; // the record being edited or inserted
    int insertAt_ = -1;
    int64_t nextId_ = 1;
    int disableCount_ = 0;
    bool pendingChange_ = false;
    TDataSetUpdateObject* updateObject_ = nullptr;
    // The change an update object is applying: the record (for its old values, none for an insert
    // not cached) and the new values when they are not the record's own.
    struct Applying {
        bool active = false;
        const Record* record = nullptr;
        const std::vector<Variant>* values = nullptr;
        bool oldAreCurrent = false; // a modify not cached: the old values are the record's current ones
    };
    Applying applying_;
    std::vector<TDataSource*> dataSources_;
};

// Inline: every field read of every row comes here.
inline TDataSet::FieldCell TDataSet::CellOf(int index) const {
    const auto i = static_cast<size_t>(index);
    const Record* r;
    if (applying_.active) {
        if (applying_.values) return {&(*applying_.values)[i]};
        r = applying_.record;
    } else if (display_) {
        r = display_;
    } else if (state_ == dsEdit || state_ == dsInsert) {
        return {&buffer_[i]};
    } else {
        r = Current();
        if (!r) return {&::Null};
    }
    if (r->changed >= 0) return {&opening_->changed[static_cast<size_t>(r->changed)][i]};
    const ColumnStore& store = opening_->store;
    if (const Variant* untyped = store.Untyped(r->row, index)) return {untyped};
    return {nullptr, &store, r->row};
}
