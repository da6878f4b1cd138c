// Values of calls from and to JSON, as programs that call port types by name give and read them.
#include "SampleContract.h"
#include "soap/SOAPJson.h"
#include <gtest/gtest.h>

using namespace SampleContract;
using json = nlohmann::ordered_json;

namespace {
// Gives the error's message, or "accepted" when the conversion raises none, so that one table can
// hold both outcomes. Only ESOAPError is turned into text; malformed JSON in a case raises the
// parser's own exception and fails the test.
std::string Refusal(const std::string& params, const std::string& port = "IPedidos",
                    const std::string& operation = "EnviarPedido") {
    TSOAPCall call(port, operation);
    try {
        ParamsFromJson(json::parse(params), call);
    } catch (const ESOAPError& e) {
        return e.Message();
    }
    return "accepted";
}
} // namespace

// nlohmann's conversion wraps an integer its target cannot hold: 5000000000 would go out as 705032704.
TEST(Json, IntegersBeyondTheirTypeAreRefused) {
    struct Case {
        std::string params, port, operation, message;
    };
    // The limits themselves pass and the next integer beyond them is refused: 2147483647 goes
    // through, 5000000000 does not. 4294967297 is 2^32 + 1, which would wrap to a plausible 1. The
    // message gives the path to the value, with a dot for a field and an index from zero for an
    // array element.
    const std::vector<Case> cases = {
        {R"({"urgencia": 5000000000})", "IPedidos", "EnviarPedido",
         "'urgencia': 5000000000 is beyond the range of -2147483648 to 2147483647"},
        {R"({"urgencia": -2147483649})", "IPedidos", "EnviarPedido",
         "'urgencia': -2147483649 is beyond the range of -2147483648 to 2147483647"},
        {R"({"urgencia": 2147483647})", "IPedidos", "EnviarPedido", "accepted"},
        {R"({"urgencia": -2147483648})", "IPedidos", "EnviarPedido", "accepted"},
        {R"({"outro": {"Protocolo": 9223372036854775808}})", "IPedidos", "AgruparPedidos",
         "'outro.Protocolo': 9223372036854775808 is beyond the range of -9223372036854775808 to "
         "9223372036854775807"},
        {R"({"protocolos": [1, 4294967297]})", "IPedidos", "AgruparPedidos",
         "'protocolos[1]': 4294967297 is beyond the range of -2147483648 to 2147483647"},
        {R"({"Count": 18446744073709551615})", "IRemoto", "AS_GetRecords",
         "'Count': 18446744073709551615 is beyond the range of -2147483648 to 2147483647"},
        {R"({"Params": 18446744073709551615})", "IRemoto", "AS_GetRecords",
         "'Params': an integer within 64 bits expected"},
        {R"({"Params": -9223372036854775808})", "IRemoto", "AS_GetRecords", "accepted"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.params, c.port, c.operation), c.message) << c.params;

    // The table shows only that a value was let through; this reads back what was stored, with its
    // sign.
    TSOAPCall call("IPedidos", "EnviarPedido");
    ParamsFromJson(json::parse(R"({"urgencia": -7})"), call);
    EXPECT_EQ(call.ParamAs<int32_t>("urgencia"), -7);
}

// A byte stream (an array of unsignedByte) is base64 text in JSON, as on the wire.
TEST(Json, ByteStreamsAreBase64Text) {
    TSOAPCall call("IArquivos", "Ecoar");
    ParamsFromJson(json::parse(R"({"arquivo": "AAEC/w=="})"), call);
    // Four bytes take two groups of four characters, the last one padded with "==".
    EXPECT_EQ(call.ParamAs<TByteDynArray>("arquivo"), (TByteDynArray{0, 1, 2, 255}));
    // The result is written through the reference that ResultAs returns, and appears in the JSON
    // under the operation's result name.
    call.ResultAs<TByteDynArray>() = {250, 0};
    EXPECT_EQ(ResponseToJson(call).dump(), R"({"EcoarResult":"+gA="})");
    // The type is an array, yet a JSON array of numbers is refused: only text will do, and it must
    // be valid base64, which "*" is not.
    EXPECT_EQ(Refusal(R"({"arquivo": [0, 1]})", "IArquivos", "Ecoar"), "'arquivo': base64 text expected");
    EXPECT_EQ(Refusal(R"({"arquivo": "AA*"})", "IArquivos", "Ecoar"), "'arquivo': base64 text expected");
}
