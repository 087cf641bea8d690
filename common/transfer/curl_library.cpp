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
        && take(lib, l.multi_info_read, "curl_multi_info_read") && take(lib, l.multi_cleanup, "curl_multi_cleanup");
    if (!all)
        return {};
    take(lib, l.version_info, "curl_version_info");
    // Before any other call of the library, while no other thread can make one.
    global_init(CURL_GLOBAL_DEFAULT);
    return l;
}

// The longest pause between two looks at a transfer's connection.
constexpr int poll_ms = 1;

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

CURLcode perform(CURLM* multi, CURL* handle)
{
    return perform(multi, handle, {});
}

CURLcode perform(CURLM* multi, CURL* handle, const std::function<bool()>& go_on)
{
    const Library* l = library();
    if (!l || !multi || !handle)
        return CURLE_FAILED_INIT;
    CURLMcode m = l->multi_add_handle(multi, handle);
    if (m != CURLM_OK)
        return failed_step(m);
    // As curl_easy_perform's loop, with the shorter pause.
    CURLcode result = CURLE_OK;
    bool done = false;
    while (!done && m == CURLM_OK) {
        int running = 0;
        m = l->multi_poll(multi, nullptr, 0, poll_ms, nullptr);
        if (m == CURLM_OK)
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
    }
    if (m != CURLM_OK)
        result = failed_step(m);
    l->multi_remove_handle(multi, handle);
    return result;
}

}  // namespace transfer::curl
