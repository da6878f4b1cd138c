#pragma once
// The load step of the freight-platform contracts (kept free of the SOAP runtime's headers, whose
// names clash with the form framework's).

// Registers the shared schema, the result wrappers and then the port types in the order WSCargas,
// WSNFe, WSCTe, WSMDFe. Each unit registers once per loaded copy of its code: calling this again
// does nothing, and a library loaded again after an unload registers anew.
void RegisterFreightPlatform();
