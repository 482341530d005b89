/*
 * Fetches web addresses and posts forms with libcurl, each on a thread of its own. Get and
 * PostForm move their texts into a task, which runs Send and hands the answer back through the
 * future. Failures travel the same way: curl's own as an error text, the server's as a status of
 * 400 and above.
 */
#include <curl/curl.h>

#include <mutex>

#include "platform/WebRequest.h"

namespace {

constexpr long kTimeoutSeconds = 10;

void StartCurlOnce() {
    static std::once_flag started;
    std::call_once(started, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t Append(char* data, size_t size, size_t count, void* text) {
    static_cast<std::string*>(text)->append(data, size * count);
    return size * count;
}

/// Only web addresses: a file or any other scheme that the library knows is refused.
WebRequest::Answer Send(const std::string& url, const std::string* form) {
    WebRequest::Answer answer;
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        answer.error = url.empty() ? "no address" : "not a web address";
        return answer;
    }
    StartCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        answer.error = "no connection";
        return answer;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.text);
    // Curl keeps only this pointer, so the form must live until the transfer is over; the task
    // made in PostForm owns it.
    if (form) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form->c_str());
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    // A 404 therefore gives succeeded as false with an empty error, since curl itself had no
    // trouble.
    answer.succeeded = result == CURLE_OK && answer.status < 400;
    if (result != CURLE_OK) answer.error = curl_easy_strerror(result);
    curl_easy_cleanup(curl);
    return answer;
}

std::string Escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), int(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

}  // namespace

// A future from std::async waits in its destructor, so a caller that drops the result still stands
// until the request is over.
std::future<WebRequest::Answer> WebRequest::Get(std::string url) {
    return std::async(std::launch::async, [url = std::move(url)] { return Send(url, nullptr); });
}

std::future<WebRequest::Answer> WebRequest::PostForm(std::string url, Fields fields) {
    StartCurlOnce();
    std::string form;
    for (const auto& [key, value] : fields) {
        if (!form.empty()) form += '&';
        // Escaping keeps the separators unambiguous: the key "a b" with the value "1&2" becomes
        // a%20b=1%262.
        form += Escape(key) + '=' + Escape(value);
    }
    return std::async(std::launch::async, [url = std::move(url), form = std::move(form)] { return Send(url, &form); });
}
