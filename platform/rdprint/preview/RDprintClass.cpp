// The print component as form files name it: a component of the form with nothing to set there
// (its page set-up is given by the report that opens it).
#include "rdprint/RDprint.h"
#include "vcl/ComponentClasses.h"

namespace {
const bool declared = DeclareClass(ClassOf<TRDprint>("TRDprint", "TComponent", "rdprint/RDprint.h"));
} // namespace
