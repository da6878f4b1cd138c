#pragma once
// Values of calls as JSON, for programs that call port types by name: objects as objects (the
// fields written on the wire), arrays as arrays, enumerations by name, decimals and date-times as
// text, bytes (base64Binary and byte streams) as base64 text.
#include "SOAPCall.h"
#include <nlohmann/json.hpp>

nlohmann::ordered_json ValueToJson(const TTypeRef& type, const void* storage);
// Raises ESOAPError naming `path` when the JSON value does not fit the type.
void JsonToValue(const nlohmann::ordered_json& json, const TTypeRef& type, void* storage,
                 const std::string& path);

// The call's in and in-out parameters from a JSON object keyed by parameter name.
void ParamsFromJson(const nlohmann::ordered_json& params, TSOAPCall& call);
// The result (under its element name) and the in-out and out parameters.
nlohmann::ordered_json ResponseToJson(const TSOAPCall& call);
