#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>

/// A POST by curl from the address, to one on this computer: the body of a reply with status 200; otherwise
/// the status, which is 0 when nobody answered. Over https, it trusts the certificate in the file given.
inline std::string postTo(const std::string& url, const char* body = "", const char* header = "Accept: */*",
                          const std::string& from = "127.0.0.1", const std::string& certificate = "") {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, header), curl_slist_free_all);
    std::string reply;
    const curl_write_callback append = [](char* bytes, size_t, size_t count, void* to) {
        static_cast<std::string*>(to)->append(bytes, count);
        return count;
    };
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_NOPROXY, "*");
    // A name such as localhost has an address of each family, and the request goes from one of them.
    curl_easy_setopt(curl.get(), CURLOPT_IPRESOLVE,
                     from.find(':') == std::string::npos ? CURL_IPRESOLVE_V4 : CURL_IPRESOLVE_V6);
    curl_easy_setopt(curl.get(), CURLOPT_INTERFACE, ("host!" + from).c_str());
    if (!certificate.empty())
        curl_easy_setopt(curl.get(), CURLOPT_CAINFO, certificate.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, body);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply);
    curl_easy_perform(curl.get());
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    return status == 200 ? reply : std::to_string(status);
}
