#pragma once
// The surcharge exceptions by product line as their form resources describe them: the list on the
// record-screen base and the editor of one exception on the detail base. Their data-aware controls
// bind to the collection-type editor's data source, set by the forms' constructors.
#include "vcl/FormDescription.h"

extern const TFormDescription EspecieCobrancaExcecaoDescription;
extern const TFormDescription EspecieCobrancaExcecaoDetalheDescription;
// What the collection-type editor carries for them: the dataset, its update object, its data source
// and the binding of the exceptions button.
extern const TFormDescription EspecieExcecaoLinhaDescription;
