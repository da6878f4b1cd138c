#pragma once
// Root of the class hierarchy: a run-time class name for the places that compare exact classes.
#include <string>

class TObject {
  public:
    virtual ~TObject() = default;
    virtual std::string ClassName() const { return "TObject"; }
};
