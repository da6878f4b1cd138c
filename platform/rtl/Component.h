#pragma once
// Components own the components created with them as owner, in creation order, and destroy them
// with themselves. A destroyed component leaves its owner's list and tells every component that
// asked for free notification, so references to it can be cleared.
#include "Object.h"
#include <set>
#include <string>
#include <string_view>
#include <vector>

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
  public:
    explicit TComponent(TComponent* owner = nullptr);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    std::string ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return owner_; }
    const std::string& Name() const { return name_; }
    virtual void SetName(std::string_view name);
    int Tag = 0;

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int i) const { return components_.at(static_cast<size_t>(i)); }
    int ComponentIndex() const;
    TComponent* FindComponent(std::string_view name) const; // without regard to case

    // Moves this component under another owner (or none).
    void ChangeOwner(TComponent* newOwner);
    void InsertComponent(TComponent* c);
    void RemoveComponent(TComponent* c);
    void DestroyComponents();

    // Ask to be told (through Notification) when `other` is destroyed.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);
    bool Destroying() const { return destroying_; }

    // Destroys the component (through its owner's list when it has one).
    void Free();

  protected:
    virtual void Notification(TComponent* component, TOperation operation);
    // Called first thing by the destructor of the most derived class that needs its members alive
    // while it is torn down (owned components and notifications go while the object is still whole).
    void BeginDestroy();

  private:
    TComponent* owner_ = nullptr;
    std::string name_;
    std::vector<TComponent*> components_;
    std::set<TComponent*> freeNotifies_;
    bool destroying_ = false;
};

// Destroys what `p` points to and clears the reference first, as FreeAndNil does.
template <class T> void FreeAndNil(T*& p) {
    T* tmp = p;
    p = nullptr;
    if (tmp) tmp->Free();
}
