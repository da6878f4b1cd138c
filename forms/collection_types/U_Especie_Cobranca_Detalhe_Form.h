#pragma once
// The collection-type editor as its form resource describes it: the controls the form-description
// kinds cover. The data-aware lists, radio groups, texts and check boxes are placed by the form's
// constructor with the same names, parents and bounds.
#include "vcl/FormDescription.h"

extern const TFormDescription EspecieCobrancaDetalheDescription;
// The card settings' handlers, bound to the group's edits and buttons.
extern const TFormDescription EspecieCobrancaIntegracaoDescription;
// The accounts per company: the grid's query, update object, view and columns, and its two buttons.
extern const TFormDescription EspecieCobrancaContaContabilDescription;
