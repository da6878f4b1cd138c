#pragma once
// Raised by the translation passes; OracleDialect::Translate turns it into EDatabaseError quoting
// the statement (unless the statement holds a secret).
#include <stdexcept>
#include <string>

namespace oracle {

class TranslateFailure : public std::runtime_error {
  public:
    explicit TranslateFailure(const std::string& reason, bool hideStatement = false)
        : std::runtime_error(reason), hideStatement_(hideStatement) {}
    bool HideStatement() const { return hideStatement_; }

  private:
    bool hideStatement_;
};

} // namespace oracle
