/*
 * Registers the freight-platform contracts by calling each unit's RegisterUnit in turn. The order
 * matters to whoever adds a unit: the shared types come first, then the result wrappers, and the
 * port types last.
 */
#include "FreightPlatformRegistration.h"
#include "FreightPlatformCargo.h"
#include "FreightPlatformCommon.h"
#include "FreightPlatformEnums.h"
#include "FreightPlatformFiscal.h"
#include "FreightPlatformIntegration.h"
#include "ResultWrappers.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSMDFe.h"
#include "WSNFe.h"

void RegisterFreightPlatform() {
    FreightPlatformEnums::RegisterUnit();
    FreightPlatformCommon::RegisterUnit();
    FreightPlatformCargo::RegisterUnit();
    FreightPlatformFiscal::RegisterUnit();
    FreightPlatformIntegration::RegisterUnit();
    ResultWrappers::RegisterUnit();
    WSCargas::RegisterUnit();
    WSNFe::RegisterUnit();
    WSCTe::RegisterUnit();
    WSMDFe::RegisterUnit();
}
