// Certificates are always checked: a call to an HTTPS server whose certificate nobody vouches for
// fails before any request reaches it.
#include "SampleContract.h"
#include "soap/HTTPTransport.h"
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <thread>

namespace {
// A fresh key and a self-signed certificate for 127.0.0.1, made for this test only.
struct SelfSigned {
    // The struct owns both objects. X509_set_pubkey takes its own reference to the key, so the
    // destructor frees the certificate and the key separately.
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    SelfSigned() {
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // Valid from now for 3600 seconds, one hour.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Naming the subject as issuer makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // Signed last, because the signature covers the fields set above.
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSigned() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
};
} // namespace

TEST(Transport, UntrustedCertificateIsRefused) {
    SelfSigned identity;
    ASSERT_TRUE(identity.key && identity.cert);
    httplib::SSLServer server(identity.cert, identity.key);
    // Atomic because the handler runs on a server thread while the test reads the flag on its own.
    std::atomic<bool> reached = false;
    server.Post("/soap", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("", "text/xml");
    });
    // Bound before the thread starts, since the URL needs the port number.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { server.listen_after_bind(); });

    THTTPRIO rio;
    rio.URL = "https://127.0.0.1:" + std::to_string(port) + "/soap";
    rio.TimeoutSeconds = 20;
    TSOAPCall call("IPedidos", "GravarLog");
    try {
        rio.Invoke(call);
        ADD_FAILURE() << "the untrusted server was accepted";
    } catch (const ESOAPHTTPException& e) {
        EXPECT_NE(e.Message().find("certificate"), std::string::npos) << e.Message();
    }
    // Refusing is not enough: the handler must not have run either.
    EXPECT_FALSE(reached);
    // Stopping ends the listening loop; without it, join would wait forever.
    server.stop();
    loop.join();
}
