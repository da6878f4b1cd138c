// The load and unload step of the library: its own application object, and the shared instances it
// owns, created when the host loads the library and destroyed with the application at unload.
#include "contracts/bank_slip/UDeDadosParaJSON.h"
#include "contracts/partners/PartnerContracts.h"
#include "forms/framework/U_PesquisaGlobal5Report.h"
#include "rtl/FormatSettings.h"
#include "session/U_Datamodule_Library.h"
#include "session/U_Erro.h"
#include "vcl/ModuleApplication.h"
#include <memory>

TApplication* Application = nullptr;

// The registration of the freight-platform schema units (their headers bring the SOAP runtime, whose
// names clash with the form framework's).
namespace FreightPlatformEnums {
void RegisterUnit();
}
namespace FreightPlatformCommon {
void RegisterUnit();
}
namespace FreightPlatformCargo {
void RegisterUnit();
}
namespace FreightPlatformFiscal {
void RegisterUnit();
}
namespace FreightPlatformIntegration {
void RegisterUnit();
}
// And of its port types with their result wrappers.
namespace ResultWrappers {
void RegisterUnit();
}
namespace WSCargas {
void RegisterUnit();
}
namespace WSNFe {
void RegisterUnit();
}
namespace WSCTe {
void RegisterUnit();
}
namespace WSMDFe {
void RegisterUnit();
}

namespace {
class LibraryLifetime {
  public:
    LibraryLifetime() {
        // The units' load steps come first: the freight-platform schema, then its port types (before
        // the host can call an export, in the order WSCargas, WSNFe, WSCTe, WSMDFe), the partner
        // contracts, then the bank-slip mapping lists.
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
        PartnerContracts_Initialization();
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
    }

  private:
    std::unique_ptr<TApplication> app_;
};

LibraryLifetime lifetime;
} // namespace
