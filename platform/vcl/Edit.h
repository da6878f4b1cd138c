/*
 * Turns the custom edit into a concrete class, inheriting its constructors.
 */
#pragma once
#include "CustomEdit.h"

class TEdit : public TCustomEdit {
  public:
    using TCustomEdit::TCustomEdit;
    std::string ClassName() const override { return "TEdit"; }
};
