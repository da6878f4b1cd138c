#pragma once
// Datasets: records fetched at open, a current record, the states inactive/browse/edit/insert with
// their before/after events, bookmarks, and cached updates applied through an update object.
#include "DataSource.h"
#include "DbTypes.h"
#include "Field.h"
#include "RecordMemory.h"
#include "rtl/Component.h"
#include "rtl/Variant.h"
#include <deque>
#include <functional>
#include <memory>
#include <memory_resource>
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
    const Variant& GetFieldValue(int index) const;
    Variant GetOldFieldValue(int index) const;
    void SetFieldValue(TField* field, const Variant& v);
    void AddDataSource(TDataSource* ds);
    void RemoveDataSource(TDataSource* ds);
    void DataEvent(TDataEvent event, TField* field = nullptr);

  protected:
    // The subclass opens its cursor: it creates the fields (AddField) and the records (AppendRecord).
    virtual void InternalOpen() = 0;
    virtual void InternalClose() {}
    // A forward-only dataset keeps just its current record: each step forward reads the next one
    // into it (FetchNext, false at the end); it cannot go back or be edited.
    virtual bool IsUniDirectional() const { return false; }
    virtual bool FetchNext(std::pmr::vector<Variant>& values);
    TField* AddField(std::unique_ptr<TField> field);
    void AppendRecord(std::vector<Variant> values);
    // Appends a record of Null values and returns them to be filled in place.
    std::pmr::vector<Variant>& AppendEmptyRecord();
    // Appends a record without values, room made for them: the caller adds one for every field
    // (an opening that fails half way is closed, so no short record is ever read).
    std::pmr::vector<Variant>& AppendRecordToFill();
    void ReserveRecords(size_t n);
    void Notification(TComponent* c, TOperation op) override;

  private:
    struct Record {
        int64_t id;
        std::pmr::vector<Variant> values;
        std::pmr::vector<Variant> original; // as read; empty for a record inserted here
        TUpdateStatus status = usUnmodified;
        bool logged = false; // appears in the update log
    };
    Record* Current() const {
        if (cur_ < 0 || cur_ >= static_cast<int>(view_.size())) return nullptr;
        return view_[static_cast<size_t>(cur_)];
    }
    void RebuildView();
    // Position of a record in the view by its id, -1 when it is not there. The index is built on
    // the first look-up after the view changed.
    int PositionOf(int64_t id) const;
    void ViewChanged() { positionsStale_ = textIndex_.stale = true; }
    void ValuesChanged() { textIndex_.stale = true; }
    // The first position of a text in a field, as Locate of one text key without options finds
    // it; -2 when the field's values cannot be indexed (Locate then compares every record).
    int FirstPositionOfText(const TField* field, const std::string& text) const;
    bool MoveToPosition(int position);
    void SetState(TDataSetState s);
    void Scrolled(bool before);
    void CheckActive() const;
    void CheckBidirectional(const char* operation) const;
    void ClearBlobModified();
    void LogChange(Record* r);
    bool HasChanges(const Record& r) const;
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
    // Records of one opening live in one arena, released at close: reading many rows costs no
    // allocation per record.
    struct Opening {
        RecordMemory memory;
        std::pmr::deque<Record> store{&memory}; // every record of this opening, addresses stable
    };
    std::unique_ptr<Opening> opening_;
    Opening& CurrentOpening();
    std::vector<Record*> records_;                       // in order, deleted cached records included
    std::vector<Record*> view_;                          // the visible records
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
    bool bof_ = true, eof_ = true;
    bool modified_ = false;
    std::vector<Variant> buffer_; // the record being edited or inserted
    int insertAt_ = -1;
    int64_t nextId_ = 1;
    int disableCount_ = 0;
    bool pendingChange_ = false;
    TDataSetUpdateObject* updateObject_ = nullptr;
    const Record* applying_ = nullptr; // the record an update object is applying
    std::vector<TDataSource*> dataSources_;
};

// Inline: every field read of every row comes here.
inline const Variant& TDataSet::GetFieldValue(int index) const {
    const auto i = static_cast<size_t>(index);
    if (applying_) return applying_->values[i];
    if (state_ == dsEdit || state_ == dsInsert) return buffer_[i];
    const Record* r = Current();
    return r ? r->values[i] : ::Null;
}
