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
        && take(lib, l.slist_append, "curl_slist_append") && take(lib, l.slist_free_all, "curl_slist_free_all");
    if (!all)
        return {};
    // Before any other call of the library, while no other thread can make one.
    global_init(CURL_GLOBAL_DEFAULT);
    return l;
}

}  // namespace

const Library* library()
{
    static const Library loaded = load();
    return loaded.easy_init ? &loaded : nullptr;
}

}  // namespace transfer::curl
