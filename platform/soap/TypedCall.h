#pragma once
// The pieces the generated clients of port types (soapgen) build their typed methods from: a
// caller's values lent to a call, and values moved between the caller's typed variables and the
// call's slots of their storage kind (ValueStorage.h).
#include "SOAPCall.h"
#include <memory>
#include <type_traits>

// A caller's object seen as the owning storage the codec reads; the call never destroys it.
template <class T> class TLent {
  public:
    explicit TLent(const T* object) : held_(const_cast<T*>(object)) {}
    ~TLent() { (void)held_.release(); }
    TLent(const TLent&) = delete;
    TLent& operator=(const TLent&) = delete;
    const void* Storage() const { return &held_; }

  private:
    std::unique_ptr<T> held_;
};

namespace typedcall {
template <class T> struct IsObject : std::false_type {};
template <class U> struct IsObject<std::unique_ptr<U>> : std::is_base_of<TRemotable, U> {};
template <class T> struct IsEnumArray : std::false_type {};
template <class E> struct IsEnumArray<TEnumArray<E>> : std::true_type {};
} // namespace typedcall

// An in-out value into its slot: copied where it can be, handed over where it is owned (objects).
template <class T> void ToSlot(TValueSlot& slot, T& value) {
    if constexpr (std::is_enum_v<T>)
        std::get<int32_t>(slot) = static_cast<int32_t>(value);
    else if constexpr (typedcall::IsObject<T>::value)
        std::get<std::unique_ptr<TRemotable>>(slot) = std::move(value);
    else if constexpr (std::is_base_of_v<TRemotableArrayBase, T>)
        std::get<TRemotableArrayBase>(slot).Items = std::move(value.Items);
    else if constexpr (typedcall::IsEnumArray<T>::value)
        std::get<std::vector<int32_t>>(slot) = value.Ordinals;
    else if constexpr (std::is_copy_assignable_v<T>)
        std::get<T>(slot) = value;
    else
        std::get<T>(slot) = std::move(value);
}

// A received value out of its slot into the caller's variable, which then owns it.
template <class T> void FromSlot(TValueSlot& slot, T& value) {
    if constexpr (std::is_enum_v<T>)
        value = static_cast<T>(std::get<int32_t>(slot));
    else if constexpr (typedcall::IsObject<T>::value)
        value.reset(
            static_cast<typename T::element_type*>(std::get<std::unique_ptr<TRemotable>>(slot).release()));
    else if constexpr (std::is_base_of_v<TRemotableArrayBase, T>)
        value.Items = std::move(std::get<TRemotableArrayBase>(slot).Items);
    else if constexpr (typedcall::IsEnumArray<T>::value)
        value.Ordinals = std::move(std::get<std::vector<int32_t>>(slot));
    else
        value = std::move(std::get<T>(slot));
}

template <class T> T TakeResult(TValueSlot& slot) {
    T value{};
    FromSlot(slot, value);
    return value;
}
