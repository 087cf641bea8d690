#include "common/transfer/curl_library.h"

#include <QLibrary>

namespace transfer::curl {

namespace {

template <typename F>
bool take(QLibrary& lib, F& target, const char* name)
{
    target = reinterpret_cast<F>(lib.resolve(name));
    return target != nullptr;
}

Library load()
{
#ifdef Q_OS_WIN
    static QLibrary lib(QStringLiteral("libcurl"));
#else
    static QLibrary lib(QStringLiteral("curl"), 4);
#endif
    Library l;
    if (!lib.load())
        return {};
    CURLcode (*global_init)(long) = nullptr;
    const bool all = take(lib, global_init, "curl_global_init") && take(lib, l.easy_init, "curl_easy_init")
        && take(lib, l.easy_setopt, "curl_easy_setopt") && take(lib, l.easy_perform, "curl_easy_perform")
        && take(lib, l.easy_getinfo, "curl_easy_getinfo") && take(lib, l.easy_cleanup, "curl_easy_cleanup")
        && take(lib, l.easy_strerror, "curl_easy_strerror")
        && take(lib, l.slist_append, "curl_slist_append") && take(lib, l.slist_free_all, "curl_slist_free_all")
        && take(lib, l.multi_init, "curl_multi_init") && take(lib, l.multi_add_handle, "curl_multi_add_handle")
        && take(lib, l.multi_remove_handle, "curl_multi_remove_handle")
        && take(lib, l.multi_perform, "curl_multi_perform") && take(lib, l.multi_poll, "curl_multi_poll")
        && take(lib, l.multi_timeout, "curl_multi_timeout")
        && take(lib, l.multi_info_read, "curl_multi_info_read") && take(lib, l.multi_cleanup, "curl_multi_cleanup");
    if (!all)
        return {};
    take(lib, l.version_info, "curl_version_info");
    // Before any other call of the library, while no other thread can make one.
    global_init(CURL_GLOBAL_DEFAULT);
    return l;
}

// A wait for a transfer's connections that sees nothing happen is followed by
// one twice as long, from 1 ms up to this: libcurl does not name every socket it
// waits on in every state (the data connection's setup among them), so a short
// wait catches what it left out, while a slow server is waited on without
// waking more than a few times a second; a caller's go_on is asked that often too.
constexpr long longest_wait_ms = 128;

CURLcode failed_step(CURLMcode m)
{
    return m == CURLM_OUT_OF_MEMORY ? CURLE_OUT_OF_MEMORY : CURLE_BAD_FUNCTION_ARGUMENT;
}

}  // namespace

const Library* library()
{
    static const Library loaded = load();
    return loaded.easy_init ? &loaded : nullptr;
}

CURLcode perform(CURLM* multi, CURL* handle, const std::function<bool()>& go_on)
{
    const Library* l = library();
    if (!l || !multi || !handle)
        return CURLE_FAILED_INIT;
    CURLMcode m = l->multi_add_handle(multi, handle);
    if (m != CURLM_OK)
        return failed_step(m);
    // As curl_easy_perform's loop, with waits that start shorter and grow while
    // nothing happens.
    CURLcode result = CURLE_OK;
    long idle_wait_ms = 1;
    bool done = false;
    while (!done && m == CURLM_OK) {
        int running = 0;
        m = l->multi_perform(multi, &running);
        if (m == CURLM_OK && !running) {
            int left = 0;
            if (const CURLMsg* msg = l->multi_info_read(multi, &left)) {
                result = msg->data.result;
                done = true;
            }
        }
        if (m == CURLM_OK && !done && go_on && !go_on()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            done = true;
        }
        if (m == CURLM_OK && !done) {
            // libcurl's own limit (a time-out, a retry) where it comes sooner.
            long wait_ms = -1;
            m = l->multi_timeout(multi, &wait_ms);
            if (wait_ms < 0 || wait_ms > idle_wait_ms)
                wait_ms = idle_wait_ms;
            if (m == CURLM_OK && wait_ms > 0) {
                int events = 0;
                m = l->multi_poll(multi, nullptr, 0, int(wait_ms), &events);
                idle_wait_ms = events > 0 ? 1 : qMin(idle_wait_ms * 2, longest_wait_ms);
            }
        }
    }
    if (m != CURLM_OK)
        result = failed_step(m);
    l->multi_remove_handle(multi, handle);
    return result;
}

}  // namespace transfer::curl
