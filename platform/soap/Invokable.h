#pragma once
// The base of every port type: an interface whose methods are a service's operations. The runtime
// knows a port type through the description it was registered with (Registry.h).
class IInvokable {
  public:
    virtual ~IInvokable() = default;
};
