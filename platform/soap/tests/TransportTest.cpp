// Calls through the HTTP transport against a server on 127.0.0.1 started by the test.
#include "LoopbackServer.h"
#include "SampleContract.h"
#include "soap/HTTPTransport.h"
#include <cmath>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace SampleContract;

TEST(Transport, CallReturnsTheParsedResultWithTheOperationsAction) {
    LoopbackServer server("IPedidos", [](TSOAPCall& call) {
        auto* p = static_cast<Pedido*>(call.ParamAs<std::unique_ptr<TRemotable>>("pedido").get());
        auto r = std::make_unique<Retorno>();
        r->SetCodigoMensagem(p->Numero() * 2);
        r->SetMensagem("recebido " + p->Cliente());
        call.ResultAs<std::unique_ptr<TRemotable>>() = std::move(r);
    });
    THTTPRIO rio;
    rio.URL = server.URL();
    TSOAPCall call("IPedidos", "EnviarPedido");
    auto p = std::make_unique<Pedido>();
    p->SetNumero(21);
    p->SetCliente("Açaí");
    call.ParamAs<std::unique_ptr<TRemotable>>("pedido") = std::move(p);
    rio.Invoke(call);
    EXPECT_EQ(server.LastSOAPAction, "\"http://sample.test/service/IPedidos/EnviarPedido\"");
    auto* r = static_cast<Retorno*>(call.ResultAs<std::unique_ptr<TRemotable>>().get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CodigoMensagem(), 42);
    EXPECT_EQ(r->Mensagem(), "recebido Açaí");
}

TEST(Transport, FaultIsRaisedWithCodeAndText) {
    LoopbackServer server("IPedidos",
                          [](TSOAPCall&) { throw ESOAPFault("SOAP-ENV:Server", "Pedido recusado"); });
    THTTPRIO rio;
    rio.URL = server.URL();
    TSOAPCall call("IPedidos", "GravarLog");
    try {
        rio.Invoke(call);
        FAIL() << "no fault";
    } catch (const ESOAPFault& f) {
        EXPECT_EQ(f.FaultCode, "SOAP-ENV:Server");
        EXPECT_EQ(f.FaultString, "Pedido recusado");
    }
}

TEST(Transport, FailedExchangesAreReported) {
    LoopbackServer server("IPedidos", [](TSOAPCall&) {});
    TSOAPCall call("IPedidos", "GravarLog");
    THTTPRIO rio;
    rio.URL = server.URL("/plain");
    EXPECT_THROW(
        try { rio.Invoke(call); } catch (const ESOAPHTTPException& e) {
            EXPECT_NE(e.Message().find("HTTP status 404"), std::string::npos);
            throw;
        },
        ESOAPHTTPException);
    rio.URL = "file:///etc/passwd";
    EXPECT_THROW(rio.Invoke(call), ESOAPHTTPException) << "only HTTP and HTTPS";
    rio.URL = server.URL();
    rio.Limits.MaxBytes = 100;
    EXPECT_THROW(rio.Invoke(call), ESOAPHTTPException) << "a response beyond the limit is cut off";
}

// An endpoint may carry a user and password or a token in its query: messages show neither.
TEST(Transport, MessagesHideTheEndpointsCredentials) {
    LoopbackServer server("IPedidos", [](TSOAPCall&) {});
    const std::string base = server.URL("/plain");
    TSOAPCall call("IPedidos", "GravarLog");
    THTTPRIO rio;
    for (const std::string& url : {base.substr(0, 7) + "joao:s3gredo@" + base.substr(7) + "?token=t0k3n#frag",
                                   std::string("http://joao:s3gredo@127.0.0.1:9/soap?token=t0k3n")}) {
        rio.URL = url;
        try {
            rio.Invoke(call);
            ADD_FAILURE() << "no failure from " << url;
        } catch (const ESOAPHTTPException& e) {
            EXPECT_NE(e.Message().find("127.0.0.1:"), std::string::npos) << e.Message();
            for (const char* secret : {"joao", "s3gredo", "t0k3n", "frag"})
                EXPECT_EQ(e.Message().find(secret), std::string::npos) << e.Message();
        }
    }
    EXPECT_EQ(ShownAddress("https://u:p@host:8443/a/b?x=1"), "https://host:8443/a/b");
    EXPECT_EQ(ShownAddress("http://host/a@b"), "http://host/a@b") << "an @ in the path is no user";
    EXPECT_EQ(ShownAddress("http://u@p@host/"), "http://host/");
}

// Zero or a negative time-out would mean none at all to the HTTP client.
TEST(Transport, TimeOutMustBePositive) {
    LoopbackServer server("IPedidos", [](TSOAPCall&) {});
    TSOAPCall call("IPedidos", "GravarLog");
    THTTPRIO rio;
    rio.URL = server.URL();
    for (double seconds : {0.0, -1.0, std::nan("")}) {
        rio.TimeoutSeconds = seconds;
        try {
            rio.Invoke(call);
            ADD_FAILURE() << "time-out " << seconds << " taken";
        } catch (const ESOAPHTTPException& e) {
            EXPECT_EQ(e.Message(), "the time-out must be a positive number of seconds");
        }
    }
    EXPECT_EQ(server.LastRequest, "") << "nothing was sent";
}

TEST(Transport, TimeOut) {
    std::mutex m;
    std::condition_variable cv;
    bool released = false;
    LoopbackServer server("IPedidos", [](TSOAPCall&) {});
    server.Hold = [&] {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return released; });
    };
    THTTPRIO rio;
    rio.URL = server.URL();
    rio.TimeoutSeconds = 0.2;
    TSOAPCall call("IPedidos", "GravarLog");
    try {
        rio.Invoke(call);
        ADD_FAILURE() << "no time-out";
    } catch (const ESOAPHTTPException& e) {
        EXPECT_NE(e.Message().find("in time"), std::string::npos) << e.Message();
    }
    {
        std::lock_guard lock(m);
        released = true;
    }
    cv.notify_all();
}

TEST(Transport, Latin1ResponseWithoutDeclarationUsesTheHttpCharset) {
    httplib::Server server;
    server.Post("/soap", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
            "<NS1:averbaResponse xmlns:NS1=\"urn:SampleLatin\"><return>Averba\xE7\xE3o conclu\xED"
            "da</return>"
            "</NS1:averbaResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>",
            "text/xml; charset=ISO-8859-1");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { server.listen_after_bind(); });
    THTTPRIO rio;
    rio.URL = "http://127.0.0.1:" + std::to_string(port) + "/soap";
    TSOAPCall call("ILatin", "averba");
    rio.Invoke(call);
    EXPECT_EQ(call.ResultAs<std::string>(), "Averbação concluída");
    server.stop();
    loop.join();
}
