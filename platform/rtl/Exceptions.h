#pragma once
// The exception family every stand-in raises. Messages are UTF-8 text shown to the user as they stand.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// The silent exception: ends an action without any message reaching the user.
class EAbort : public Exception {
  public:
    EAbort() : Exception("Operation aborted") {}
};

class EConvertError : public Exception {
    using Exception::Exception;
};
class EVariantError : public Exception {
    using Exception::Exception;
};
class EListError : public Exception {
    using Exception::Exception;
};
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
class EDatabaseError : public Exception {
    using Exception::Exception;
};
// Raised by the database engine itself (a statement the server rejected).
class EDBEngineError : public EDatabaseError {
    using EDatabaseError::EDatabaseError;
};

[[noreturn]] void Abort();
