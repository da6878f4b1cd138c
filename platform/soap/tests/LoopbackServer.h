#pragma once
// A SOAP server on 127.0.0.1 for the tests, answering one port type through our codec: the handler
// fills the response of each call it receives; an ESOAPFault it raises goes back as a Fault.
#include "soap/SOAPCodec.h"
#include <functional>
#include <httplib.h>
#include <thread>

class LoopbackServer {
  public:
    using Handler = std::function<void(TSOAPCall&)>;

    LoopbackServer(std::string portType, Handler handler)
        : portType_(std::move(portType)), handler_(std::move(handler)) {
        server_.Post("/soap", [this](const httplib::Request& req, httplib::Response& res) {
            LastSOAPAction = req.get_header_value("SOAPAction");
            LastRequest = req.body;
            if (Hold) Hold();
            try {
                auto call = SOAPCodec::ReadRequest(portType_, req.body);
                handler_(*call);
                res.set_content(SOAPCodec::WriteResponse(*call), "text/xml; charset=utf-8");
            } catch (const ESOAPFault& f) {
                res.status = 500;
                res.set_content(SOAPCodec::WriteFault(f.FaultCode, f.FaultString), "text/xml; charset=utf-8");
            } catch (const std::exception& e) {
                res.status = 500;
                res.set_content(SOAPCodec::WriteFault("SOAP-ENV:Client", e.what()),
                                "text/xml; charset=utf-8");
            }
        });
        server_.Post("/plain", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The socket listens from bind on: connections wait in its backlog until the loop runs. A stop
        // before the loop runs would be lost, so a server that is never called still waits for it.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer() {
        server_.stop();
        thread_.join();
    }

    std::string URL(const std::string& path = "/soap") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    std::string LastSOAPAction;
    std::string LastRequest;
    std::function<void()> Hold; // runs before a request is answered

  private:
    std::string portType_;
    Handler handler_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};
