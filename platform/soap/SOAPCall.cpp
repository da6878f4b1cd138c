/*
 * Prepares the storage of one call from its resolved operation; both constructors end in Reset,
 * which gives every parameter and the result a fresh slot.
 */
#include "SOAPCall.h"

TSOAPCall::TSOAPCall(const std::string& portType, const std::string& operation)
    : TSOAPCall(InvRegistry().Operation(portType, operation)) {}

TSOAPCall::TSOAPCall(TOperation operation) : op_(std::move(operation)) {
    Reset();
}

void TSOAPCall::Reset() {
    params_.clear();
    for (const auto& p : op_.Params)
        params_.push_back(MakeSlot(p.Type));
    // One null per parameter: SentStorage then falls back to the slot, and Lend accepts just the
    // declared indexes.
    lent_.assign(op_.Params.size(), nullptr);
    result_ = op_.HasResult ? MakeSlot(op_.Result.Type) : TValueSlot();
}

int TSOAPCall::ParamIndex(std::string_view name) const {
    for (size_t i = 0; i < op_.Params.size(); ++i)
        if (op_.Params[i].Name == name) return static_cast<int>(i);
    throw ESOAPError("operation " + op_.Name + " has no parameter '" + std::string(name) + "'");
}
