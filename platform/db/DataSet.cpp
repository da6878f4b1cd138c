/*
 * Moves a current record over the rows of one opening, edits them through a buffer, and tells
 * linked data sources about it. InternalOpen fills the opening's column store and record list;
 * RebuildView then makes the visible view, and cur_ indexes into that view. Edit and Insert work
 * on buffer_ until Post hands it to PostToRecord, which writes the store or, under cached updates,
 * keeps edited values beside it and logs the record. ApplyUpdates replays that log through the
 * update object; CommitUpdates or CancelUpdates then empties it. Code that changes the view or
 * values must call ViewChanged or ValuesChanged, or the position and text indexes go stale.
 */
#include "DataSet.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace {
// Shifts only a to z, whatever the locale, so bytes of non-ASCII text pass unchanged. The hash and
// the equality below both depend on it and must keep folding alike.
char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}
} // namespace

// Names that NameEqual calls equal must hash alike, so the folding happens here too. The cast to
// unsigned char keeps a byte above 127 from being sign-extended into the high bits.
size_t TFields::NameHash::operator()(std::string_view name) const {
    size_t h = 14695981039346656037ull; // FNV-1a over the upper-case bytes
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(AsciiUpper(c))) * 1099511628211ull;
    return h;
}

bool TFields::NameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

TField* TFields::FindField(std::string_view name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

// A repeated name still gets its place in items_, but emplace leaves the earlier map entry alone,
// so the later field is reached by index only.
void TFields::Add(TField* f) {
    items_.push_back(f);
    byName_.emplace(f->FieldName, f);
}

// Drops pointers only; ownedFields_ holds the fields and is cleared after this.
void TFields::Clear() {
    items_.clear();
    byName_.clear();
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
    auto sources = dataSources_; // a link may go while it is told
    for (TDataSource* ds : sources)
        ds->SetDataSet(nullptr);
    // Also clears the update object's pointer back to this dataset, which would otherwise outlive
    // it.
    SetUpdateObject(nullptr);
}

void TDataSet::Notification(TComponent* c, TOperation op) {
    // The object is going away, so the pointer is just dropped; SetUpdateObject would still call
    // into it.
    if (op == TOperation::opRemove && c == updateObject_) updateObject_ = nullptr;
    TComponent::Notification(c, op);
}

void TDataSet::SetUpdateObject(TDataSetUpdateObject* u) {
    if (u == updateObject_) return;
    if (updateObject_) {
        RemoveFreeNotification(updateObject_);
        // The old object may already serve another dataset, in which case its link is left as it
        // is.
        if (updateObject_->DataSet() == this) updateObject_->SetDataSet(nullptr);
    }
    // Set before SetDataSet runs, so a call back into SetUpdateObject with the same object returns
    // at once.
    updateObject_ = u;
    if (u) {
        FreeNotification(u);
        u->SetDataSet(this);
    }
}

void TDataSet::CheckBidirectional(const char* operation) const {
    if (IsUniDirectional())
        throw EDatabaseError(Name() + ": " + operation + " is not allowed on a unidirectional dataset");
}

void TDataSet::CheckActive() const {
    if (!Active()) throw EDatabaseError(Name() + ": Cannot perform this operation on a closed dataset");
}

TField* TDataSet::FieldByName(std::string_view name) const {
    TField* f = fields_.FindField(name);
    if (!f) throw EDatabaseError(Name() + ": Field '" + std::string(name) + "' not found");
    return f;
}

TField* TDataSet::AddField(std::unique_ptr<TField> field) {
    // The index is taken before the field is added, so the first field gets 0. The same number
    // serves as column in the store and as slot in buffer_.
    field->Bind(this, static_cast<int>(fields_.items_.size()));
    fields_.Add(field.get());
    ColumnStore& store = CurrentOpening().store;
    // Count already includes the new field, so a column is added only if the subclass did not make
    // it beforehand.
    if (store.ColumnCount() < fields_.Count()) store.AddColumn(field->DataType());
    if (auto* blob = dynamic_cast<TBlobField*>(field.get())) blobFields_.push_back(blob);
    ownedFields_.push_back(std::move(field));
    // The unique_ptr was moved from above, so the pointer comes from the list.
    return fields_.items_.back();
}

// The view does not learn of the row here; Open rebuilds it once InternalOpen returns. nextId_ is
// not reset at close, so a bookmark of an earlier opening matches no record of a later one.
size_t TDataSet::AppendStoredRecord() {
    Opening& o = CurrentOpening();
    const size_t row = o.store.AppendRow();
    Record& r = o.records.push_back(Record{nextId_++, static_cast<uint32_t>(row)});
    if (!recordsInListOrder_) records_.push_back(&r);
    return row;
}

// The first call copies the addresses of the opening's records into records_, and from then on
// that list gives the order until the dataset closes. Call it before a change that breaks the list
// order, not after.
std::vector<TDataSet::Record*>& TDataSet::Records() {
    if (recordsInListOrder_ && opening_) {
        PieceList<Record>& all = opening_->records;
        records_.reserve(all.size());
        for (size_t k = 0; k < all.size(); ++k)
            records_.push_back(&all[k]);
    }
    recordsInListOrder_ = false;
    return records_;
}

Variant TDataSet::GetFieldValue(int index) const {
    const FieldCell cell = CellOf(index);
    return cell.variant ? *cell.variant : cell.store->Value(cell.row, index);
}

// The values as they stand now: the changed slot if the record has one, otherwise its store row.
// An edit still in buffer_ is not seen.
Variant TDataSet::ValueOf(const Record* r, int index) const {
    if (r->changed >= 0)
        return opening_->changed[static_cast<size_t>(r->changed)][static_cast<size_t>(index)];
    return opening_->store.Value(r->row, index);
}

// The store keeps a changed record's values as read: they are its old values.
Variant TDataSet::OldValueOf(const Record* r, int index) const {
    // A cached insert has a store row too, but it holds the new values, so the status has to be
    // tested first.
    if (r->status == usInserted) return ::Null;
    return opening_->store.Value(r->row, index);
}

void TDataSet::ReadValues(const Record* r, std::vector<Variant>& values) const {
    if (r->changed >= 0) {
        const auto& changed = opening_->changed[static_cast<size_t>(r->changed)];
        values.assign(changed.begin(), changed.end());
    } else {
        opening_->store.ReadRow(r->row, values);
    }
}

// Without a changed slot this overwrites the store row, and with it the old values. PostToRecord
// therefore sends the first cached edit of a record that was read to KeepChanged instead.
void TDataSet::WriteValues(Record* r, const std::vector<Variant>& values) {
    if (r->changed >= 0)
        opening_->changed[static_cast<size_t>(r->changed)] = values;
    else
        opening_->store.SetRow(r->row, values);
    ValuesChanged();
}

// Expects a record without a slot. A freed slot is taken first: with three slots and freeChanged
// holding 1, the record gets slot 1 and changed stays at three.
void TDataSet::KeepChanged(Record* r, const std::vector<Variant>& values) {
    Opening& o = CurrentOpening();
    if (o.freeChanged.empty()) {
        r->changed = static_cast<int32_t>(o.changed.size());
        o.changed.push_back(values);
    } else {
        r->changed = o.freeChanged.back();
        o.freeChanged.pop_back();
        o.changed[static_cast<size_t>(r->changed)] = values;
    }
}

void TDataSet::ForgetChanged(Record* r) {
    if (r->changed < 0) return;
    // The slot is emptied but not erased, since erasing would shift the indexes other records
    // hold.
    opening_->changed[static_cast<size_t>(r->changed)].clear();
    opening_->freeChanged.push_back(r->changed);
    r->changed = -1;
}

// Made on first use, so that AddField and AppendStoredRecord work from within InternalOpen;
// closing releases it.
TDataSet::Opening& TDataSet::CurrentOpening() {
    if (!opening_) opening_ = std::make_unique<Opening>();
    return *opening_;
}

// Leaves cur_ alone, so callers must bring it back into range afterwards. While the order is still
// the opening's, the view follows that list and copies nothing.
void TDataSet::RebuildView() {
    ViewChanged();
    view_.clear();
    if (recordsInListOrder_) { // none deleted: deleting one keeps the records apart
        if (opening_) view_.Follow(&opening_->records);
        return;
    }
    view_.reserve(records_.size());
    for (Record* r : records_)
        if (r->status != usDeleted) view_.push_back(r);
}

// ViewChanged marks the map stale and the next look-up rebuilds it, so a run of changes without
// look-ups costs one rebuild.
int TDataSet::PositionOf(int64_t id) const {
    if (positionsStale_) {
        positions_.clear();
        positions_.reserve(view_.size());
        for (size_t i = 0; i < view_.size(); ++i)
            positions_.emplace(view_[i]->id, static_cast<int>(i));
        positionsStale_ = false;
    }
    const auto it = positions_.find(id);
    return it == positions_.end() ? -1 : it->second;
}

void TDataSet::SetState(TDataSetState s) {
    if (state_ == s) return;
    state_ = s;
    DataEvent(TDataEvent::deUpdateState);
}

void TDataSet::TellDataSources(TDataEvent event, TField* field) {
    // These two go out even while controls are disabled: Post relies on deUpdateRecord to collect
    // text still pending in bound controls.
    const bool always = event == TDataEvent::deUpdateRecord || event == TDataEvent::deFocusControl;
    if (ControlsDisabled() && !always) {
        pendingChange_ = true;
        return;
    }
    if (dataSources_.empty()) return;
    auto sources = dataSources_; // a link may go while it is told
    for (TDataSource* ds : sources)
        ds->DataEvent(event, field);
}

// Calls nest, and only the one that brings the count to zero sends anything. However many events
// were held back, the sources get one state change and one dataset change; a surplus call does
// nothing.
void TDataSet::EnableControls() {
    if (disableCount_ > 0 && --disableCount_ == 0 && pendingChange_) {
        pendingChange_ = false;
        DataEvent(TDataEvent::deUpdateState);
        DataEvent(TDataEvent::deDataSetChange);
    }
}

void TDataSet::AddDataSource(TDataSource* ds) {
    if (std::find(dataSources_.begin(), dataSources_.end(), ds) == dataSources_.end())
        dataSources_.push_back(ds);
}

void TDataSet::RemoveDataSource(TDataSource* ds) {
    std::erase(dataSources_, ds);
}

void TDataSet::Open() {
    if (Active()) return;
    FireEvent(BeforeOpen);
    try {
        // The state is still inactive here, so a failure has only to drop what InternalOpen half
        // built. The field lists go before ownedFields_, which destroys the fields they point to.
        InternalOpen();
    } catch (...) {
        records_.clear();
        recordsInListOrder_ = true;
        opening_.reset();
        fields_.Clear();
        blobFields_.clear();
        ownedFields_.clear();
        throw;
    }
    static uint64_t openings = 0; // over every dataset, so that no two openings share a number
    openSerial_ = ++openings;
    RebuildView();
    // An empty result opens with cur_ at -1 and both bof_ and eof_ set, the case the moves rely on
    // to do nothing.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    modified_ = false;
    SetState(dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterOpen);
    if (!view_.empty()) FireEvent(AfterScroll);
}

void TDataSet::Close() {
    if (!Active()) return;
    FireEvent(BeforeClose);
    // An edit in progress is dropped without being posted and without the cancel events.
    buffer_.clear();
    InternalClose();
    state_ = dsInactive; // links see the dataset inactive before its fields go
    DataEvent(TDataEvent::deUpdateState);
    // display_, records_, view_ and log_ hold raw pointers into the opening's record list, so they
    // are emptied together with it.
    display_ = nullptr;
    records_.clear();
    recordsInListOrder_ = true;
    opening_.reset();
    view_.clear();
    ViewChanged();
    log_.clear();
    fields_.Clear();
    blobFields_.clear();
    ownedFields_.clear();
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    FireEvent(AfterClose);
}

int TDataSet::RecordCount() const {
    return Active() ? static_cast<int>(view_.size()) : 0;
}

int TDataSet::RecNo() const {
    return state_ == dsInsert || cur_ < 0 ? 0 : cur_ + 1;
}

// Called in pairs around a move. The count, the data event and AfterScroll come second, so
// handlers already see the new cur_, bof_ and eof_.
void TDataSet::Scrolled(bool before) {
    if (before) {
        FireEvent(BeforeScroll);
    } else {
        ++scrollCount_;
        DataEvent(TDataEvent::deDataSetScroll);
        FireEvent(AfterScroll);
    }
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    // A forward-only dataset may be sent to its start only while it is still there; otherwise this
    // throws before a scroll event fires.
    if (IsUniDirectional() && !bof_) CheckBidirectional("Going back to the first record");
    Scrolled(true);
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    Scrolled(false);
}

void TDataSet::Last() {
    CheckActive();
    CheckBrowseMode();
    if (IsUniDirectional()) {
        // The end is found only by fetching, one scroll per record. The loop ends because each
        // MoveBy(1) either fetches a record or sets eof_.
        while (!eof_)
            MoveBy(1);
        return;
    }
    Scrolled(true);
    // For an empty view this gives -1, in line with bof_ being set below.
    cur_ = static_cast<int>(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    Scrolled(false);
}

// Returns the signed number of records moved, which falls short of distance at either end. The
// scroll events fire even when nothing moves.
int TDataSet::MoveBy(int distance) {
    CheckActive();
    CheckBrowseMode();
    Scrolled(true);
    int moved = 0;
    const int n = static_cast<int>(view_.size());
    if (IsUniDirectional()) {
        if (distance < 0) CheckBidirectional("Moving back");
        while (moved < distance && !eof_) {
            Record* r = Current();
            if (r && FetchNext()) {
                // The same Record object is refilled for each row, so it takes a new id: bookmarks
                // of earlier rows stop matching. ViewChanged is needed because the position index
                // is keyed by id.
                r->id = nextId_++;
                ViewChanged();
                ++moved;
                bof_ = false;
            } else {
                eof_ = true;
            }
        }
    } else if (distance > 0 && !eof_) {
        bof_ = false;
        // With 10 records and cur_ at 7, moving by 5 stops at 9; moved is 2, less than 5, so eof_
        // is set. Moving by 2 also lands on 9 but leaves eof_ clear, so a loop until Eof still
        // handles the last record.
        const int target = std::min(cur_ + distance, n - 1);
        moved = target - cur_;
        eof_ = moved < distance;
        cur_ = target;
    } else if (distance < 0 && !bof_) {
        eof_ = false;
        // The mirror case: from cur_ 2, moving by -5 stops at 0 with moved -2, which is greater
        // than -5, so bof_ is set.
        const int target = std::max(cur_ + distance, 0);
        moved = target - cur_;
        bof_ = moved > distance;
        cur_ = target;
    }
    Scrolled(false);
    return moved;
}

void TDataSet::Next() {
    MoveBy(1);
}
void TDataSet::Prior() {
    MoveBy(-1);
}

void TDataSet::SetRecNo(int recNo) {
    CheckActive();
    // A number out of range is ignored, not raised. A valid one becomes a relative move: from
    // record 3 to 8 is MoveBy(5).
    if (recNo < 1 || recNo > RecordCount()) return;
    MoveBy(recNo - RecNo());
}

TBookmark TDataSet::BookmarkAt(int position) const {
    if (!Active() || position < 0 || position >= static_cast<int>(view_.size())) return {};
    return TBookmark{view_[static_cast<size_t>(position)]->id};
}

int TDataSet::DisplayCount() const {
    return RecordCount() + (state_ == dsInsert ? 1 : 0);
}

int TDataSet::DisplayPosition() const {
    if (state_ == dsInsert) return insertAt_;
    return Active() ? cur_ : -1;
}

// CellOf prefers display_ even to the edit buffer, so whoever draws must end with
// ShowForDisplay(-1), or later reads keep coming from the last record drawn.
void TDataSet::ShowForDisplay(int position) const {
    display_ = nullptr;
    if (position < 0 || !Active()) return;
    int at = position;
    if (state_ == dsInsert) {
        if (position == insertAt_) return; // the edit values
        // The record being inserted is not in view_ yet, so rows below it sit one place lower
        // there. With insertAt_ 2, display row 3 is view_[2] and row 1 is view_[1].
        if (position > insertAt_) --at;
    } else if (state_ == dsEdit && position == cur_) {
        return;
    }
    if (at < static_cast<int>(view_.size())) display_ = view_[static_cast<size_t>(at)];
}

TBookmark TDataSet::DisplayedBookmark() const {
    return display_ ? TBookmark{display_->id} : GetBookmark();
}

TBookmark TDataSet::GetBookmark() const {
    const Record* r = state_ == dsInsert ? nullptr : Current();
    return r ? TBookmark{r->id} : TBookmark{};
}

bool TDataSet::BookmarkValid(TBookmark b) const {
    return PositionOf(b.Id) >= 0;
}

// A bookmark no longer in view has position -1 and so sorts before those that are; two such
// bookmarks compare equal.
int TDataSet::CompareBookmarks(TBookmark a, TBookmark b) const {
    const int ia = PositionOf(a.Id), ib = PositionOf(b.Id);
    return ia < ib ? -1 : (ia > ib ? 1 : 0);
}

void TDataSet::GotoBookmark(TBookmark b) {
    CheckActive();
    CheckBrowseMode();
    // Looked up only after CheckBrowseMode, since posting a pending record can shift positions. A
    // missing record throws before any scroll event.
    const int at = PositionOf(b.Id);
    if (at < 0) throw EDatabaseError(Name() + ": Record not found");
    Scrolled(true);
    cur_ = at;
    bof_ = eof_ = false;
    Scrolled(false);
}

namespace {
// One key of a Locate: the value looked for, prepared once so that each record costs a typed
// comparison. The outcome is the one of comparing as text whenever either side is text.
class LocateKey {
  public:
    LocateKey(int index, const Variant& want, uint8_t options)
        : index_(index), want_(want), options_(options), wantNull_(want.IsNull() || want.IsEmpty()),
          wantText_(want.Type() == VarType::String) {
        if (wantNull_ || !wantText_) return;
        text_ = want.AsString();
        if (options & loCaseInsensitive) text_ = AnsiUpperCase(text_);
        // A prefix can match a number that differs from it, so the numeric shortcuts below are
        // prepared for whole-text keys only.
        if (options & loPartialKey) return;
        // Integers show as their plain digits: only a text that is exactly those digits matches.
        int64_t i = 0;
        const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), i);
        // Parsing alone is not enough: "007" reads as 7, but 7 shows as "7", so integral_ stays
        // false and no integer matches.
        integral_ = error == std::errc() && end == text_.data() + text_.size() && std::to_string(i) == text_;
        integer_ = i;
        numeric_ = TryStrToFloat(text_, number_);
    }

    int Index() const { return index_; }

    bool Matches(const Variant& have) const {
        // Null matches null and nothing else; an empty text is not null here.
        if (have.IsNull() || wantNull_) return have.IsNull() && wantNull_;
        const VarType type = have.Type();
        if (type != VarType::String && !wantText_) return have == want_;
        if (type == VarType::String) return TextMatches(have.AsString());
        if (!(options_ & loPartialKey)) {
            if (type == VarType::Integer || type == VarType::Int64)
                return integral_ && have.AsInt64() == integer_;
            // A float's text has 15 significant digits: far from the number the text reads as,
            // it cannot be that text.
            if (type == VarType::Double && numeric_) {
                const double h = have.AsFloat();
                // Only a quick rejection. A value within the relative tolerance is still decided
                // by the text comparison below.
                if (std::fabs(h - number_) > 1e-9 * std::max(std::fabs(h), std::fabs(number_))) return false;
            }
        }
        return TextMatches(have.AsString());
    }

  private:
    bool TextMatches(std::string a) const {
        if (options_ & loCaseInsensitive) a = AnsiUpperCase(a);
        // Compare clips to the length of a, so a value shorter than the key does not match: key
        // "SMITH" finds "SMITHSON" but not "SMI".
        return (options_ & loPartialKey) ? a.compare(0, text_.size(), text_) == 0 : a == text_;
    }

    int index_;
    Variant want_;
    uint8_t options_;
    bool wantNull_, wantText_;
    std::string text_;
    bool integral_ = false, numeric_ = false;
    int64_t integer_ = 0;
    double number_ = 0;
};
} // namespace

// Holds the index of one field at a time; asking for another field, or a changed decimal
// separator, rebuilds it. Returns -1 when the text is absent, and -2 when the caller has to scan.
int TDataSet::FirstPositionOfText(const TField* field, const std::string& text) const {
    TextIndex& index = textIndex_;
    if (index.stale || index.field != field->Index() ||
        index.decimalSeparator != FormatSettings.DecimalSeparator) {
        index.first.clear();
        index.field = field->Index();
        index.decimalSeparator = FormatSettings.DecimalSeparator;
        index.stale = false;
        index.usable = true;
        index.first.reserve(view_.size());
        for (size_t i = 0; i < view_.size() && index.usable; ++i) {
            const Variant v = ValueOf(view_[i], index.field);
            switch (v.Type()) {
            case VarType::Null:
                // Left out, because a text key does not match a null.
                break;
            case VarType::String:
            case VarType::Integer:
            case VarType::Int64:
            case VarType::Double:
            case VarType::Boolean:
            case VarType::Empty:
                // emplace keeps the earliest position of a repeated text, the record a scan from
                // the top would find.
                index.first.emplace(v.AsString(), static_cast<int>(i));
                break;
            default: // dates show as the date format of the moment says
                // One such value rules out the whole field. As stale is already false, the verdict
                // is remembered and later calls return -2 without another pass.
                index.usable = false;
            }
        }
    }
    if (!index.usable) return -2;
    const auto it = index.first.find(text);
    return it == index.first.end() ? -1 : it->second;
}

bool TDataSet::MoveToPosition(int position) {
    Scrolled(true);
    cur_ = position;
    bof_ = eof_ = false;
    Scrolled(false);
    return true;
}

// Searches from the first record, not from the current one. When nothing matches, the position
// stays and no scroll event fires, though CheckBrowseMode may already have posted or cancelled an
// edit.
bool TDataSet::Locate(std::string_view keyFields, const Variant& keyValues, uint8_t options) {
    CheckActive();
    CheckBrowseMode();
    std::vector<TField*> fields;
    size_t start = 0;
    // Runs up to and including the length, so the last name is taken without a closing semicolon:
    // "a;b" gives "a", then "b" from start 2, and stops at start 4. A trailing semicolon adds an
    // empty name to look up.
    while (start <= keyFields.size()) {
        size_t end = keyFields.find(';', start);
        if (end == std::string_view::npos) end = keyFields.size();
        fields.push_back(FieldByName(Trim(keyFields.substr(start, end - start))));
        start = end + 1;
    }
    // One exact text: looked up in an index of the field's texts, built once for the records.
    if (fields.size() == 1 && options == 0 && keyValues.Type() == VarType::String) {
        const int position = FirstPositionOfText(fields[0], keyValues.AsString());
        if (position != -2) return position >= 0 && MoveToPosition(position);
    }
    // A key is prepared when a record first needs it, so a list of values too short fails as late
    // as comparing it would.
    std::vector<std::optional<LocateKey>> keys(fields.size());
    auto key = [&](size_t k) -> const LocateKey& {
        if (!keys[k])
            keys[k].emplace(fields[k]->Index(),
                            fields.size() == 1 ? keyValues : keyValues.AsArray()(static_cast<int>(k)),
                            options);
        return *keys[k];
    };
    for (int i = 0; i < static_cast<int>(view_.size()); ++i) {
        const Record* r = view_[static_cast<size_t>(i)];
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const LocateKey& wanted = key(k);
            match = wanted.Matches(ValueOf(r, wanted.Index()));
        }
        if (match) return MoveToPosition(i);
    }
    return false;
}

Variant TDataSet::GetOldFieldValue(int index) const {
    if (applying_.active) {
        if (!applying_.record) return ::Null;
        // For a modify applied directly the record has not been written yet, so its present values
        // are the old ones. A cached change finds them in the store.
        return applying_.oldAreCurrent ? ValueOf(applying_.record, index)
                                       : OldValueOf(applying_.record, index);
    }
    const Record* r = state_ == dsInsert ? nullptr : Current();
    return r ? OldValueOf(r, index) : ::Null;
}

void TDataSet::SetFieldValue(TField* field, const Variant& v) {
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(Name() + ": Dataset not in edit or insert mode");
    if (field->ReadOnly) throw EDatabaseError("Field '" + field->FieldName + "' cannot be modified");
    // Runs before the buffer is written, so a handler that throws leaves the field and modified_
    // as they were.
    if (field->OnValidate) field->OnValidate(field);
    buffer_[static_cast<size_t>(field->Index())] = v;
    modified_ = true;
    if (const auto it = std::find(blobFields_.begin(), blobFields_.end(), field); it != blobFields_.end())
        (*it)->Modified = true;
    if (field->OnChange) field->OnChange(field);
    DataEvent(TDataEvent::deFieldChange, field);
}

void TDataSet::ClearBlobModified() {
    for (TBlobField* blob : blobFields_)
        blob->Modified = false;
}

void TDataSet::Edit() {
    CheckActive();
    CheckBidirectional("Editing");
    if (state_ == dsEdit || state_ == dsInsert) return;
    // Editing an empty dataset starts an insert, so below this point there is a record to read.
    if (view_.empty()) {
        Insert();
        return;
    }
    FireEvent(BeforeEdit);
    // Filled before SetState, because CellOf reads buffer_ as soon as the state is dsEdit.
    ReadValues(Current(), buffer_);
    modified_ = false;
    SetState(dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    FireEvent(AfterEdit);
}

void TDataSet::BeginInsert(bool append) {
    CheckActive();
    CheckBidirectional("Inserting");
    CheckBrowseMode();
    FireEvent(BeforeInsert);
    FireEvent(BeforeScroll);
    buffer_.assign(fields_.items_.size(), ::Null);
    // Append goes behind the last visible record, Insert before the current one, or at 0 when
    // there is none. cur_ does not move, so Cancel returns to the same record.
    insertAt_ = append ? static_cast<int>(view_.size()) : std::max(cur_, 0);
    ClearBlobModified();
    SetState(dsInsert);
    FireEvent(OnNewRecord);
    // Reset after OnNewRecord, so that defaults set there do not count as an edit; a new record
    // otherwise untouched is cancelled by CheckBrowseMode, not posted.
    modified_ = false;
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterInsert);
    FireEvent(AfterScroll);
}

void TDataSet::Insert() {
    BeginInsert(false);
}
void TDataSet::Append() {
    BeginInsert(true);
}

void TDataSet::UpdateRecord() {
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(Name() + ": Dataset not in edit or insert mode");
    DataEvent(TDataEvent::deUpdateRecord);
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    // Has to come before modified_ is tested: text pending in a control sets it only when written
    // to its field.
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

// A record is logged once, at the place of its first change; later changes only alter its status
// or values.
void TDataSet::LogChange(Record* r) {
    if (!r->logged) {
        r->logged = true;
        log_.push_back(r);
    }
}

// Applies one change straight away (no cached updates) through the update object, if there is one.
class TDataSetApplyScope {
  public:
    TDataSetApplyScope(TDataSet& ds, const TDataSet::Record* r, const std::vector<Variant>* values = nullptr,
                       bool oldAreCurrent = false)
        : ds_(ds) {
        // Makes CellOf and GetOldFieldValue answer for this change while the update object runs.
        // The destructor resets it even when Apply throws; it does not restore an outer scope, so
        // scopes must not nest.
        ds_.applying_ = {true, r, values, oldAreCurrent};
    }
    ~TDataSetApplyScope() { ds_.applying_ = {}; }

  private:
    TDataSet& ds_;
};

void TDataSet::PostToRecord() {
    if (state_ == dsInsert) {
        if (!CachedUpdates && updateObject_) {
            TDataSetApplyScope scope(*this, nullptr, &buffer_);
            // Applied before anything is stored: if it throws, no record is added and the insert
            // stays open with its buffer.
            updateObject_->Apply(ukInsert);
        }
        Opening& o = CurrentOpening();
        const bool inside = insertAt_ < static_cast<int>(view_.size());
        // Must run before the push_back below, or the copied list would already hold the new
        // record at its end and the insert further down would add it again.
        if (inside) Records(); // the new record does not follow the others
        const size_t row = o.store.AppendRow();
        o.store.SetRow(row, buffer_);
        Record* r = &o.records.push_back(Record{nextId_++, static_cast<uint32_t>(row), -1, usInserted});
        if (CachedUpdates)
            LogChange(r);
        else
            r->status = usUnmodified;
        if (!inside) {
            // Appended: it follows every record, deleted cached ones included, so the view just
            // grows by one.
            if (!recordsInListOrder_) records_.push_back(r);
            view_.Appended(r);
            cur_ = static_cast<int>(view_.size()) - 1;
            // A current index is extended in place, and ValuesChanged, unlike ViewChanged, leaves
            // it valid, so appending many records does not force rebuilds.
            if (!positionsStale_) positions_.emplace(r->id, cur_);
            ValuesChanged();
            return;
        }
        // Searched by pointer, since records_ also holds deleted cached records. With A, B
        // (deleted), C and insertAt_ 1, the view gives C and the order becomes A, B, new, C.
        records_.insert(std::find(records_.begin(), records_.end(), view_[static_cast<size_t>(insertAt_)]),
                        r);
        RebuildView();
        cur_ = PositionOf(r->id);
        return;
    }
    Record* r = Current();
    if (!CachedUpdates && updateObject_) {
        TDataSetApplyScope scope(*this, r, &buffer_, true);
        updateObject_->Apply(ukModify);
    }
    if (CachedUpdates) {
        LogChange(r);
        // True for the first cached edit only. Later edits, and edits of a cached insert, fall
        // through to WriteValues, which finds the changed slot or the insert's own row.
        if (r->status == usUnmodified) {
            r->status = usModified;
            KeepChanged(r, buffer_); // the store keeps the values as read
            ValuesChanged();
            return;
        }
    }
    WriteValues(r, buffer_);
}

void TDataSet::Post() {
    CheckActive();
    if (state_ != dsEdit && state_ != dsInsert)
        throw EDatabaseError(Name() + ": Dataset not in edit or insert mode");
    UpdateRecord();
    FireEvent(BeforePost);
    // Checked after BeforePost, so a handler can still fill a required field. A throw here leaves
    // the dataset in edit or insert with its buffer intact.
    for (TField* f : fields_)
        if (f->Required && f->IsNull())
            throw EDatabaseError("Field '" + f->GetDisplayLabel() + "' must have a value");
    PostToRecord();
    buffer_.clear();
    modified_ = false;
    ClearBlobModified();
    SetState(dsBrowse);
    bof_ = eof_ = false;
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterPost);
}

void TDataSet::Cancel() {
    if (state_ != dsEdit && state_ != dsInsert) return;
    FireEvent(BeforeCancel);
    buffer_.clear();
    modified_ = false;
    ClearBlobModified();
    SetState(dsBrowse);
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterCancel);
}

void TDataSet::Delete() {
    CheckActive();
    CheckBidirectional("Deleting");
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (view_.empty()) throw EDatabaseError(Name() + ": Cannot perform this operation on an empty dataset");
    if (state_ == dsEdit) Cancel();
    FireEvent(BeforeDelete);
    Record* r = Current();
    Records(); // a deleted record leaves the view, and a cached one stays in the order
    // Takes the record out of the log and the order; the opening's own list keeps it until close,
    // so addresses of other records hold.
    auto erase = [&] {
        std::erase(log_, r);
        std::erase(Records(), r);
    };
    if (CachedUpdates) {
        // An insert that was only cached has nothing to undo in the database, so it vanishes
        // without a log entry.
        if (r->status == usInserted) {
            erase();
        } else {
            r->status = usDeleted;
            LogChange(r);
        }
    } else {
        if (updateObject_) {
            TDataSetApplyScope scope(*this, r);
            // Runs before erase, so a failure leaves the record in place.
            updateObject_->Apply(ukDelete);
        }
        erase();
    }
    RebuildView();
    // The index stays, which makes the following record current. Deleting the last of five takes
    // cur_ from 4 to 3; deleting the only one gives -1.
    cur_ = std::min(cur_, static_cast<int>(view_.size()) - 1);
    eof_ = view_.empty();
    bof_ = view_.empty();
    DataEvent(TDataEvent::deDataSetChange);
    FireEvent(AfterDelete);
    FireEvent(AfterScroll);
}

bool TDataSet::UpdatesPending() const {
    return !log_.empty();
}

TUpdateStatus TDataSet::UpdateStatus() const {
    if (state_ == dsInsert) return usInserted;
    const Record* r = Current();
    return r ? r->status : usUnmodified;
}

// The log is left as it is, so a failure half way loses no change. CommitUpdates has to follow a
// success, or the next call applies the same changes again.
void TDataSet::ApplyUpdates() {
    CheckBrowseMode();
    if (log_.empty()) return;
    if (!updateObject_) throw EDatabaseError(Name() + ": No update object to apply the cached updates");
    for (const Record* r : log_) {
        if (r->status == usUnmodified) continue;
        TDataSetApplyScope scope(*this, r);
        updateObject_->Apply(r->status == usInserted  ? ukInsert
                             : r->status == usDeleted ? ukDelete
                                                      : ukModify);
    }
}

void TDataSet::CommitUpdates() {
    for (Record* r : log_) {
        r->logged = false;
        if (r->changed >= 0) {
            // The edited values become the ones read, so OldValueOf returns them from now on and
            // the slot can be reused.
            opening_->store.SetRow(r->row, opening_->changed[static_cast<size_t>(r->changed)]);
            ForgetChanged(r);
        }
        if (r->status != usDeleted) r->status = usUnmodified;
    }
    ValuesChanged();
    log_.clear();
    std::erase_if(Records(), [](const Record* p) { return p->status == usDeleted; });
    RebuildView();
    cur_ = std::min(cur_, static_cast<int>(view_.size()) - 1);
}

void TDataSet::CancelUpdates() {
    Cancel();
    // Kept by id, because restored deletions and dropped inserts shift positions.
    const TBookmark at = GetBookmark();
    for (Record* r : log_) {
        r->logged = false;
        ForgetChanged(r); // back to the values the store kept
        // An insert keeps its status so that the erase below can find it; a deleted record becomes
        // visible again in its old place.
        if (r->status != usInserted) r->status = usUnmodified;
    }
    ValuesChanged();
    log_.clear();
    std::erase_if(Records(), [](const Record* p) { return p->status == usInserted; });
    RebuildView();
    const int position = PositionOf(at.Id);
    // The current record was itself a cancelled insert, so the first record takes over, or none in
    // an empty view.
    cur_ = position >= 0 ? position : (view_.empty() ? -1 : 0);
    bof_ = eof_ = view_.empty();
    DataEvent(TDataEvent::deDataSetChange);
}
