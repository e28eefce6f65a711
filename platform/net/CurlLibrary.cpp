/*
 * Loads libcurl while the program runs and hands its functions out as a table of pointers. The
 * first call to Get opens the library, looks up each name, runs the global initialisation and
 * keeps the result for the rest of the process, failures included. Callers must look at the loaded
 * flag before calling through the table, as the pointers may be null.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <cstdio>

namespace engine {

namespace {

// The pointer type comes from the field in the table, so the cast takes its signature from curl's
// own header.
template <class Function>
bool Find(void* handle, const char* name, Function& out) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    return out != nullptr;
}

CurlLibrary Open() {
    CurlLibrary c;
    // RTLD_NOW resolves the library's symbols here, so a missing dependency fails at this call and
    // not in the middle of a transfer.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::fprintf(stderr, "velmora: libcurl cannot be opened (%s); nothing will be fetched\n", dlerror());
        return c;
    }
    const bool all = Find(handle, "curl_global_init", c.global_init) && Find(handle, "curl_easy_init", c.easy_init) &&
                     Find(handle, "curl_easy_cleanup", c.easy_cleanup) &&
                     Find(handle, "curl_easy_setopt", c.easy_setopt) &&
                     Find(handle, "curl_easy_getinfo", c.easy_getinfo) &&
                     Find(handle, "curl_easy_strerror", c.easy_strerror) &&
                     Find(handle, "curl_slist_append", c.slist_append) &&
                     Find(handle, "curl_slist_free_all", c.slist_free_all) &&
                     Find(handle, "curl_multi_init", c.multi_init) &&
                     Find(handle, "curl_multi_cleanup", c.multi_cleanup) &&
                     Find(handle, "curl_multi_add_handle", c.multi_add_handle) &&
                     Find(handle, "curl_multi_remove_handle", c.multi_remove_handle) &&
                     Find(handle, "curl_multi_perform", c.multi_perform) &&
                     Find(handle, "curl_multi_info_read", c.multi_info_read) &&
                     Find(handle, "curl_multi_poll", c.multi_poll) && Find(handle, "curl_url", c.url) &&
                     Find(handle, "curl_url_cleanup", c.url_cleanup) && Find(handle, "curl_url_get", c.url_get) &&
                     Find(handle, "curl_url_set", c.url_set) && Find(handle, "curl_free", c.free);
    // The chain stops at the first missing name, leaving later pointers null, so an empty table is
    // returned and not a partial one.
    if (!all) {
        std::fprintf(stderr, "velmora: libcurl lacks a function the game needs; nothing will be fetched\n");
        return CurlLibrary{};
    }
    // Once, before any transfer, as libcurl asks.
    c.loaded = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    // A function-local static is initialised once, even with several threads calling.
    static const CurlLibrary library = Open();
    return library;
}

}  // namespace engine
