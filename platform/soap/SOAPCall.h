#pragma once
// The values of one call of an operation: every parameter in declaration order and the result, each
// in the storage of its kind (ValueStorage.h). A client fills the parameters it sends and reads the
// result and the in-out and out parameters back; a server does the reverse.
#include "Registry.h"
#include "SOAPErrors.h"
#include "ValueStorage.h"
#include <string_view>
#include <vector>

class TSOAPCall {
  public:
    TSOAPCall(const std::string& portType, const std::string& operation);
    explicit TSOAPCall(TOperation operation);

    const TOperation& Operation() const { return op_; }
    int ParamIndex(std::string_view name) const; // raises ESOAPError for an unknown name
    TValueSlot& Param(int index) { return params_.at(static_cast<size_t>(index)); }
    const TValueSlot& Param(int index) const { return params_.at(static_cast<size_t>(index)); }
    TValueSlot& Param(std::string_view name) { return Param(ParamIndex(name)); }
    TValueSlot& Result() { return result_; }
    const TValueSlot& Result() const { return result_; }

    // Typed access; raises ESOAPError when the parameter's kind keeps another type.
    template <class T> T& ParamAs(std::string_view name) { return As<T>(Param(name), name); }
    template <class T> T& ResultAs() { return As<T>(result_, op_.Result.Name); }

    // Sends parameter `index` from the caller's own value, of the parameter's storage type, without
    // copying or owning it; the value must outlive the call's sending. Generated clients lend their
    // in parameters this way.
    void Lend(int index, const void* storage) { lent_.at(static_cast<size_t>(index)) = storage; }
    // What parameter `index` is sent from: the value lent, else its own slot.
    const void* SentStorage(int index) const {
        const void* lent = lent_.at(static_cast<size_t>(index));
        return lent ? lent : SlotStorage(Param(index));
    }

    // Back to empty values, nothing lent (a server reusing the call for its response).
    void Reset();

  private:
    template <class T> static T& As(TValueSlot& slot, std::string_view name) {
        if (T* v = std::get_if<T>(&slot)) return *v;
        throw ESOAPError("value '" + std::string(name) + "' is not of the type asked for");
    }
    TOperation op_;
    std::vector<TValueSlot> params_;
    std::vector<const void*> lent_; // per parameter: the caller's value sent in its place, or null
    TValueSlot result_;
};
