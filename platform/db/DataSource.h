#pragma once
// A data source connects a dataset to the controls bound to it. Each bound control owns a data
// link; the dataset tells its data sources about changes and they pass them on to the links.
#include "DbTypes.h"
#include "rtl/Component.h"
#include <functional>
#include <vector>

class TDataSet;
class TField;
class TDataSource;

enum class TDataEvent {
    deFieldChange,     // a field's value changed (field given)
    deRecordChange,    // the current record's values changed
    deDataSetChange,   // rows added, removed or reloaded
    deDataSetScroll,   // the current record moved
    deLayoutChange,    // fields or columns changed
    deUpdateRecord,    // before post: controls write pending text into their fields
    deUpdateState,     // the dataset's state changed
    deCheckBrowseMode, // before the dataset leaves the record
    deFocusControl     // a field asks its control to take the focus (field given)
};

class TDataLink {
  public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* ds);
    TDataSet* DataSet() const;
    bool Active() const;
    bool Editing() const; // the dataset is in edit or insert state
    bool ReadOnly = false;
    bool Edit();         // puts the dataset into edit state when it is browsing; false when it cannot
    void UpdateRecord(); // asks this link to write its pending text (runs UpdateData)

    // Called by the data source.
    void DataEvent(TDataEvent event, TField* field);

  protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void RecordChanged(TField*) {}
    virtual void EditingChanged() {}
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void UpdateData() {}
    virtual void FocusControl(TField*) {}

  private:
    friend class TDataSource;
    TDataSource* dataSource_ = nullptr;
    bool lastActive_ = false;
    bool lastEditing_ = false;
};

// A data link for one field, as the single-field controls use it.
class TFieldDataLink : public TDataLink {
  public:
    std::string FieldName;
    TField* Field() const;
    std::function<void()> OnDataChange;    // the field's value changed or the record moved
    std::function<void()> OnEditingChange; // entered or left edit/insert
    std::function<void()> OnUpdateData;    // write the control's text into the field now
    std::function<void()> OnActiveChange;
    std::function<void()> OnFocusControl; // the field asked for the focus
    bool Modified() const { return modified_; }
    void Modified(bool v) { modified_ = v; } // the control holds text not yet written
    void Reset();                            // drop the control's pending text and show the field again

  protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;
    void FocusControl(TField* field) override;

  private:
    bool modified_ = false;
};

class TDataSource : public TComponent {
  public:
    explicit TDataSource(TComponent* owner = nullptr);
    ~TDataSource() override;
    std::string ClassName() const override { return "TDataSource"; }

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* ds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    TDataSetState State() const;
    bool AutoEdit = true;

    std::function<void(TDataSource*)> OnStateChange;
    std::function<void(TDataSource*, TField*)> OnDataChange;
    std::function<void(TDataSource*)> OnUpdateData;

    // Called by the dataset.
    void DataEvent(TDataEvent event, TField* field);
    const std::vector<TDataLink*>& Links() const { return links_; }

  protected:
    void Notification(TComponent* c, TOperation op) override;

  private:
    friend class TDataLink;
    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    TDataSetState lastState_ = dsInactive;
    std::vector<TDataLink*> links_;
};
