// libcurl, loaded the first time a transfer needs it. A program that starts
// without a transfer does not load it, nor the libraries it brings along (TLS,
// Kerberos, LDAP ...), which would be most of the loading at its start.
// The library is set up (curl_global_init) as it is loaded, on the thread that
// loads it. Each function but perform is libcurl's own of the same name; without
// the library a handle cannot be made (easy_init gives nullptr) and the rest fail.
#pragma once
#include <curl/curl.h>

#include <functional>

namespace transfer::curl {

struct Library {
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*multi_perform)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMcode (*multi_timeout)(CURLM*, long*) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM*, int*) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM*) = nullptr;
    // Where the library has it (nullptr otherwise).
    curl_version_info_data* (*version_info)(CURLversion) = nullptr;
};

// The loaded library; nullptr when it cannot be loaded.
const Library* library();

inline CURL* easy_init()
{
    return library() ? library()->easy_init() : nullptr;
}
template <typename T>
CURLcode easy_setopt(CURL* handle, CURLoption option, T value)
{
    return library() ? library()->easy_setopt(handle, option, value) : CURLE_FAILED_INIT;
}
inline CURLcode easy_perform(CURL* handle)
{
    return library() ? library()->easy_perform(handle) : CURLE_FAILED_INIT;
}
template <typename T>
CURLcode easy_getinfo(CURL* handle, CURLINFO info, T* value)
{
    return library() ? library()->easy_getinfo(handle, info, value) : CURLE_FAILED_INIT;
}
inline void easy_cleanup(CURL* handle)
{
    if (library())
        library()->easy_cleanup(handle);
}
inline const char* easy_strerror(CURLcode code)
{
    return library() ? library()->easy_strerror(code) : "";
}
inline CURLM* multi_init()
{
    return library() ? library()->multi_init() : nullptr;
}
inline void multi_cleanup(CURLM* multi)
{
    if (library())
        library()->multi_cleanup(multi);
}
// One transfer of handle, run to its end on multi (which keeps the connection
// for the next one), as curl_easy_perform runs it on a multi handle of its own.
// It looks at the connection again at least every millisecond where
// curl_easy_perform may sleep for a second: some libcurl releases set no socket
// to wait on right after a passive reply, and would sleep out their whole pause
// before opening the data connection, nor during a data connection's TLS
// handshake, each of whose steps would wait out the pause. go_on, where given,
// is asked at every look: a false answer ends the transfer there, with
// CURLE_ABORTED_BY_CALLBACK.
CURLcode perform(CURLM* multi, CURL* handle, const std::function<bool()>& go_on);

inline curl_slist* slist_append(curl_slist* list, const char* text)
{
    return library() ? library()->slist_append(list, text) : nullptr;
}
inline void slist_free_all(curl_slist* list)
{
    if (library())
        library()->slist_free_all(list);
}

}  // namespace transfer::curl
