#pragma once
// The load step of the partner contract units: tracking, freight payment, stored and addressed NF-e,
// postal codes, meat traceability, NF-e custody, route planning and cargo-insurance endorsement.
// Registers their port types and types with the SOAP runtime.
void PartnerContracts_Initialization();
