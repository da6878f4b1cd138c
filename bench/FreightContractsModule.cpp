// A module that holds only the freight-platform contracts: loading it runs their load step, as the
// plug-in's does, so that the benchmark times the registration on its own.
#include "contracts/freight_platform/FreightPlatformRegistration.h"

namespace {
const bool registered = (RegisterFreightPlatform(), true);
} // namespace
