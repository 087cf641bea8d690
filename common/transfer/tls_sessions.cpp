#include "common/transfer/tls_sessions.h"

#include "common/transfer/curl_library.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <map>

namespace transfer::tls {

namespace {

// OpenSSL's own types, seen here only through pointers.
struct SSL;
struct SSL_CTX;
struct SSL_SESSION;

// OpenSSL 3's values (openssl/ssl.h, openssl/crypto.h).
constexpr int read_alert = 0x4004;
constexpr int close_notify = 0;
constexpr int handshake_start = 0x10;
constexpr int set_session_cache_mode = 44;
constexpr long client_cache_without_store = 0x0001 | 0x0200;
constexpr int ex_index_ssl_ctx = 1;

// The functions of libssl and libcrypto the link calls, each OpenSSL's own of the same name.
struct OpenSsl {
    long (*ctx_ctrl)(SSL_CTX*, int, long, void*) = nullptr;
    void (*ctx_sess_set_new_cb)(SSL_CTX*, int (*)(SSL*, SSL_SESSION*)) = nullptr;
    void (*ctx_set_info_callback)(SSL_CTX*, void (*)(const SSL*, int, int)) = nullptr;
    int (*ctx_set_ex_data)(SSL_CTX*, int, void*) = nullptr;
    void* (*ctx_get_ex_data)(const SSL_CTX*, int) = nullptr;
    SSL_CTX* (*get_ssl_ctx)(const SSL*) = nullptr;
    int (*in_before)(const SSL*) = nullptr;
    int (*session_reused)(const SSL*) = nullptr;
    int (*set_session)(SSL*, SSL_SESSION*) = nullptr;
    SSL_SESSION* (*session_dup)(const SSL_SESSION*) = nullptr;
    void (*session_free)(SSL_SESSION*) = nullptr;
    int (*session_is_resumable)(const SSL_SESSION*) = nullptr;
    int (*get_ex_new_index)(int, long, void*, void*, void*, void*) = nullptr;
    int index = -1;
};

template <typename F>
bool take(QLibrary& lib, F& target, const char* name)
{
    target = reinterpret_cast<F>(lib.resolve(name));
    return target != nullptr;
}

OpenSsl load()
{
    // The TLS library libcurl itself runs over, and nothing else.
    const curl::Library* c = curl::library();
    const curl_version_info_data* v = c && c->version_info ? c->version_info(CURLVERSION_NOW) : nullptr;
    if (!v || !v->ssl_version || !QByteArray(v->ssl_version).startsWith("OpenSSL/3."))
        return {};
#ifdef Q_OS_WIN
    static QLibrary ssl(QStringLiteral("libssl-3-x64"));
    static QLibrary crypto(QStringLiteral("libcrypto-3-x64"));
#else
    static QLibrary ssl(QStringLiteral("ssl"), 3);
    static QLibrary crypto(QStringLiteral("crypto"), 3);
#endif
    OpenSsl o;
    const bool all = take(ssl, o.ctx_ctrl, "SSL_CTX_ctrl")
        && take(ssl, o.ctx_sess_set_new_cb, "SSL_CTX_sess_set_new_cb")
        && take(ssl, o.ctx_set_info_callback, "SSL_CTX_set_info_callback")
        && take(ssl, o.ctx_set_ex_data, "SSL_CTX_set_ex_data") && take(ssl, o.ctx_get_ex_data, "SSL_CTX_get_ex_data")
        && take(ssl, o.get_ssl_ctx, "SSL_get_SSL_CTX") && take(ssl, o.in_before, "SSL_in_before")
        && take(ssl, o.session_reused, "SSL_session_reused") && take(ssl, o.set_session, "SSL_set_session")
        && take(ssl, o.session_dup, "SSL_SESSION_dup") && take(ssl, o.session_free, "SSL_SESSION_free")
        && take(ssl, o.session_is_resumable, "SSL_SESSION_is_resumable")
        && take(crypto, o.get_ex_new_index, "CRYPTO_get_ex_new_index");
    if (!all)
        return {};
    o.index = o.get_ex_new_index(ex_index_ssl_ctx, 0, nullptr, nullptr, nullptr, nullptr);
    return o.index >= 0 ? o : OpenSsl{};
}

const OpenSsl* openssl()
{
    static const OpenSsl loaded = load();
    return loaded.index >= 0 ? &loaded : nullptr;
}

// A server's session from its last full handshake (nullptr before the first).
struct Server {
    SSL_SESSION* session = nullptr;
};

QMutex& lock()
{
    static QMutex m;
    return m;
}

// Every server the program has connected to; an entry lives as long as the program.
// The table is never destroyed: its sessions stay OpenSSL's to free at its own end.
std::map<QByteArray, Server>& servers()
{
    static auto* s = new std::map<QByteArray, Server>;
    return *s;
}

Server* server_of(const SSL* ssl)
{
    const OpenSsl& o = *openssl();
    return static_cast<Server*>(o.ctx_get_ex_data(o.get_ssl_ctx(ssl), o.index));
}

// A copy of the server's session, or nullptr.
SSL_SESSION* copy_of(Server& server)
{
    QMutexLocker locker(&lock());
    return server.session ? openssl()->session_dup(server.session) : nullptr;
}

// OpenSSL hands over each session a server gives. Only one from a full handshake
// is kept: one from a resumed handshake would start a chain of sessions of which
// a data connection that ends before it receives the next one would leave the
// last one spent.
int keep_session(SSL* ssl, SSL_SESSION* session)
{
    const OpenSsl& o = *openssl();
    Server* server = server_of(ssl);
    if (!server || o.session_reused(ssl) || !o.session_is_resumable(session))
        return 0;
    SSL_SESSION* copy = o.session_dup(session);
    SSL_SESSION* old = nullptr;
    {
        QMutexLocker locker(&lock());
        old = server->session;
        server->session = copy;
    }
    if (old)
        o.session_free(old);
    return 0;
}

// The close_notify alerts received on this thread's connections.
thread_local quint64 close_notices_received = 0;

// Before a connection's first handshake it offers a fresh copy of the kept
// session; each close_notify received is counted.
void watch_connection(const SSL* ssl, int where, int alert)
{
    if ((where & read_alert) == read_alert && (alert & 0xff) == close_notify)
        ++close_notices_received;
    const OpenSsl& o = *openssl();
    if (!(where & handshake_start) || !o.in_before(ssl))
        return;
    Server* server = server_of(ssl);
    SSL_SESSION* copy = server ? copy_of(*server) : nullptr;
    if (!copy)
        return;
    o.set_session(const_cast<SSL*>(ssl), copy);
    o.session_free(copy);
}

// libcurl's call for each connection's TLS context, before the connection is made.
CURLcode prepare(CURL*, void* context, void* server)
{
    const OpenSsl& o = *openssl();
    SSL_CTX* ctx = static_cast<SSL_CTX*>(context);
    o.ctx_set_ex_data(ctx, o.index, server);
    o.ctx_ctrl(ctx, set_session_cache_mode, client_cache_without_store, nullptr);
    o.ctx_sess_set_new_cb(ctx, keep_session);
    o.ctx_set_info_callback(ctx, watch_connection);
    return CURLE_OK;
}

}  // namespace

quint64 close_notices()
{
    return close_notices_received;
}

bool take_sessions(CURL* handle, const QByteArray& server, const QString& trusted)
{
    if (!openssl())
        return false;
    // A session holds the check of the certificate it was made with: other
    // trusted certificates (or serwer.pem replaced) make a server of their own.
    QByteArray key = server + '\n' + trusted.toUtf8();
    if (!trusted.isEmpty()) {
        const QFileInfo file(trusted);
        key += '\n' + QByteArray::number(file.size()) + ' '
               + QByteArray::number(file.lastModified().toMSecsSinceEpoch());
    }
    Server* s = nullptr;
    {
        QMutexLocker locker(&lock());
        s = &servers()[key];
    }
    using Prepare = CURLcode (*)(CURL*, void*, void*);
    if (curl::easy_setopt(handle, CURLOPT_SSL_CTX_FUNCTION, Prepare(prepare)) != CURLE_OK)
        return false;
    curl::easy_setopt(handle, CURLOPT_SSL_CTX_DATA, static_cast<void*>(s));
    curl::easy_setopt(handle, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    return true;
}

}  // namespace transfer::tls
