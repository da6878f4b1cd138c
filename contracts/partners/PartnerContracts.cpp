#include "PartnerContracts.h"
#include "InvoiceCareServices1.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"

void PartnerContracts_Initialization() {
    // The plug-in's load step is the units' only registration; each registers once per loaded copy
    // of its code, so a second call does nothing.
    WSIntegracaoRavex::RegisterUnit();
    WS_PamCard::RegisterUnit();
    WS_MDE::RegisterUnit();
    WS_CEP::RegisterUnit();
    WSIntegracaoSafeTrace::RegisterUnit();
    InvoiceCareServices1::RegisterUnit();
    U_RoterizacaoVisilogWS::RegisterUnit();
    U_AverbacaoSeguroATM::RegisterUnit();
}
