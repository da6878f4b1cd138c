#pragma once
// The base of every data class. A data class owns what its fields hold: nested objects, decimal and
// date-time objects, the objects of its arrays and its XML fragments; its generated destructor
// releases them field by field in field order, each array's objects in index order.
#include "TypeInfo.h"
#include "XSTypes.h"
#include "rtl/Object.h"
#include <memory>
#include <vector>

class TRemotable : public TObject {
  public:
    TRemotable() = default;
    ~TRemotable() override;
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;
    std::string ClassName() const override { return "TRemotable"; }
    virtual const TClassInfo& ClassInfo() const = 0;

    // Told of every data-class object being destroyed, when set (diagnostics and tests).
    static void (*DestroyObserver)(const TRemotable&);
};

// Storage of an array of objects: the codec fills it through the base, code reads it typed.
class TRemotableArrayBase {
  public:
    TRemotableArrayBase() = default;
    TRemotableArrayBase(TRemotableArrayBase&&) = default;
    TRemotableArrayBase& operator=(TRemotableArrayBase&&) = default;
    std::vector<std::unique_ptr<TRemotable>> Items;
    int Count() const { return static_cast<int>(Items.size()); }
    // Destroys the objects in index order, then empties the array.
    void Clear();
    ~TRemotableArrayBase() { Clear(); }
};

template <class T> class TRemotableArray : public TRemotableArrayBase {
  public:
    T* operator[](int i) const { return static_cast<T*>(Items.at(static_cast<size_t>(i)).get()); }
    T* Add(std::unique_ptr<T> item) {
        Items.push_back(std::move(item));
        return static_cast<T*>(Items.back().get());
    }
};

// An array of enumeration values, held by ordinal as the codec needs.
template <class E> class TEnumArray {
  public:
    std::vector<int32_t> Ordinals;
    int Count() const { return static_cast<int>(Ordinals.size()); }
    E operator[](int i) const { return static_cast<E>(Ordinals.at(static_cast<size_t>(i))); }
    void Add(E value) { Ordinals.push_back(static_cast<int32_t>(value)); }
};
