# The freight platform's schema files, shared by the plug-in and the contract tests.
# The port types with their result wrappers, in the order their units register at load (static
# initialisation follows the order of the objects): WSCargas, WSNFe, WSCTe, WSMDFe. They import the
# platform's type files, listed in KARVO_FREIGHT_TYPE_SCHEMAS, which compile with them.
option(KARVO_FREIGHT_PORTS "Build the freight-platform port types (they need the platform's type files)" OFF)
set(KARVO_FREIGHT_PORT_SCHEMAS
  ${PROJECT_SOURCE_DIR}/contracts/common/ResultWrappers.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSCargas.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSNFe.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSCTe.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSMDFe.soapschema)
