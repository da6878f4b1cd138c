# The freight platform's port types with their result wrappers (compiled into the schema's object
# library): WSCargas, WSNFe, WSCTe, WSMDFe, the order in which the load step registers them.
set(KARVO_FREIGHT_PORT_SCHEMAS
  ${PROJECT_SOURCE_DIR}/contracts/common/ResultWrappers.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSCargas.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSNFe.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSCTe.soapschema
  ${PROJECT_SOURCE_DIR}/contracts/freight_platform/WSMDFe.soapschema)
