#pragma once
// Creates a component as the original does: constructed, then told it is complete, so a form or data
// module runs its OnCreate handler after every constructor of its class chain.
#include <utility>

template <class T, class... Args> T* NewComponent(Args&&... args) {
    T* instance = new T(std::forward<Args>(args)...);
    if constexpr (requires { instance->AfterConstruction(); }) instance->AfterConstruction();
    return instance;
}
