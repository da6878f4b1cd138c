// The load and unload step of the library: its own application object, and the shared instances it
// owns, created when the host loads the library and destroyed with the application at unload.
#include "contracts/bank_slip/UDeDadosParaJSON.h"
#include "contracts/freight_platform/FreightPlatformRegistration.h"
#include "contracts/partners/PartnerContracts.h"
#include "forms/framework/U_PesquisaGlobal5Report.h"
#include "rtl/FormatSettings.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Erro.h"
#include "soap/DeferredRegistrations.h"
#include "vcl/ModuleApplication.h"
#include <memory>

TApplication* Application = nullptr;

namespace {
class LibraryLifetime {
  public:
    LibraryLifetime() {
        // The contract units register in this order: the freight-platform schema, then its port
        // types (WSCargas, WSNFe, WSCTe, WSMDFe), then the partner contracts. They run when the
        // registries are first read, so the load stays quick; then the bank-slip mapping lists.
        DeferRegistrations(&RegisterFreightPlatform);
        DeferRegistrations(&PartnerContracts_Initialization);
        UDeDadosParaJSON_Initialization();
        app_ = std::make_unique<TApplication>();
        Application = app_.get();
        Application->CreateForm(F_PesquisaGlobal);
        Application->CreateForm(F_PesquisaGlobal2);
        Application->CreateForm(F_PesquisaGlobal5);
        Application->CreateForm(F_PesquisaGlobal5Report);
        Application->CreateForm(F_Erro);
        Application->CreateForm(DataModule_Library);
        FormatSettings.ShortDateFormat = "dd/mm/yyyy";
    }

    ~LibraryLifetime() {
        // What LibExit left (the multi-select lookup, forms shown without a modal loop) goes with the
        // application.
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal2 = nullptr;
        F_PesquisaGlobal5 = nullptr;
        F_PesquisaGlobal5Report = nullptr;
        F_Erro = nullptr;
        DataModule_Library = nullptr;
        Application = nullptr;
        app_.reset();
        UDeDadosParaJSON_Finalization();
        // Registrations never asked for go with the code that would have made them.
        CancelDeferredRegistrations(&PartnerContracts_Initialization);
        CancelDeferredRegistrations(&RegisterFreightPlatform);
    }

  private:
    std::unique_ptr<TApplication> app_;
};

LibraryLifetime lifetime;
} // namespace
