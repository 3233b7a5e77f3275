#pragma once

#include "engine/core/Handle.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <filesystem>
#include <thread>

/// Binds the server to a free port of this computer's loopback and lets it serve on a thread of its own until
/// it is stopped; the port, or 0 when none could be had.
inline int serveInBackground(httplib::Server& server, std::jthread& listening) {
    const int port = server.bind_to_any_port("127.0.0.1");
    listening = std::jthread([&server] { server.listen_after_bind(); });
    while (port > 0 && !server.is_running())
        std::this_thread::yield();
    return port;
}

/// An https server on this computer whose certificate is right in all but that nobody vouches for it.
class UntrustedPeer {
public:
    UntrustedPeer() {
        server.Post(".*", [this](const httplib::Request&, httplib::Response&) { ++requests; });
        port = serveInBackground(server, listening);
    }
    ~UntrustedPeer() { server.stop(); }

    std::string url() const { return "https://127.0.0.1:" + std::to_string(port); }

    /// Writes its certificate, for a player who is to trust it.
    std::string writeCertificate(const std::filesystem::path& file) const {
        const engine::Handle<BIO, BIO_free_all> out(BIO_new_file(file.c_str(), "w"));
        PEM_write_bio_X509(out.get(), certificate.get());
        return file.string();
    }

    std::atomic<int> requests = 0;

private:
    using Certificate = engine::Handle<X509, X509_free>;

    static Certificate selfSigned(EVP_PKEY* key) {
        constexpr long kHour = 3600;
        Certificate made(X509_new());
        X509_NAME* name = X509_get_subject_name(made.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(made.get(), name);
        X509_gmtime_adj(X509_getm_notBefore(made.get()), -kHour);
        X509_gmtime_adj(X509_getm_notAfter(made.get()), kHour);
        X509_set_pubkey(made.get(), key);
        X509_sign(made.get(), key, EVP_sha256());
        return made;
    }

    engine::Handle<EVP_PKEY, EVP_PKEY_free> key{EVP_EC_gen("P-256")};
    Certificate certificate = selfSigned(key.get());
    httplib::SSLServer server{certificate.get(), key.get()};
    int port = 0;
    std::jthread listening;
};
