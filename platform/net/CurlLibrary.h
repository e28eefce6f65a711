#pragma once
// libcurl, opened at the first request rather than with the process.
// Linked in, it and the libraries it needs (TLS, Kerberos, LDAP, SSH and
// more) would be loaded and initialised before main on every start: 6 ms,
// of no use to a launch that fetches nothing before its first frames, nor to
// a headless run without a service. Only HttpClient and UrlPolicy call it.
#include <curl/curl.h>

namespace engine {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_free) free = nullptr;
    bool loaded = false;  // every function above was found (and curl_global_init has run)

    // The library, opened and initialised at the first call. Its loaded
    // flag is false when it cannot be opened: then nothing can be fetched.
    static const CurlLibrary& Get();
};

// The game's one libcurl.
inline const CurlLibrary& Curl() { return CurlLibrary::Get(); }

}  // namespace engine
