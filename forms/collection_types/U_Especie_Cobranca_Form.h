#pragma once
// The browse screen of collection types as its form resource describes it.
#include "vcl/FormDescription.h"

class TDBGrid;

extern const TFormDescription EspecieCobrancaDescription;
// The five columns of the grid, titles centred.
void AddEspecieCobrancaColumns(TDBGrid& grid);
