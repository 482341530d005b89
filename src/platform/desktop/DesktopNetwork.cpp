#include "platform/desktop/DesktopNetwork.h"

#include <curl/curl.h>

#include "engine/base/Log.h"
#include "platform/Answers.h"

struct DesktopNetwork::Request {
    std::string url;
    std::optional<std::string> form;  ///< The body of a form post.
    Done done;
    int askedInFrame = 0;
};

namespace {

struct Transfer {
    std::string body;
    size_t limit = 0;
    bool isTooLarge = false;
    const std::atomic<bool>* isStopping = nullptr;
};

size_t OnBytes(char* bytes, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t length = size * count;
    if (transfer.body.size() + length > transfer.limit) {
        transfer.isTooLarge = true;
        return 0;  // Ends the transfer.
    }
    transfer.body.append(bytes, length);
    return length;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->isStopping->load() ? 1 : 0;
}

std::once_flag curlStarted;

HttpAnswer Exchange(const std::string& url, const std::optional<std::string>& form, double timeoutSeconds, size_t limit,
                    const std::atomic<bool>& isStopping) {
    std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    HttpAnswer answer;
    CURL* curl = curl_easy_init();
    if (!curl) return {0, {}, "libcurl could not start"};

    Transfer transfer{{}, limit, false, &isStopping};
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Zorvi2");
    if (form) curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, form->c_str());

    const CURLcode result = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);

    if (transfer.isTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        answer.error = Format("the answer is larger than {0} bytes", limit);
    } else if (result != CURLE_OK) {
        answer.error = curl_easy_strerror(result);
    } else if (answer.status < 200 || answer.status >= 300) {
        answer.error = Format("the server answered {0}", answer.status);
    } else {
        answer.body = std::move(transfer.body);
    }
    return answer;
}

std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (const auto& [key, value] : fields) {
        char* escapedKey = curl_easy_escape(nullptr, key.c_str(), static_cast<int>(key.size()));
        char* escapedValue = curl_easy_escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        if (!form.empty()) form += '&';
        form += std::string(escapedKey ? escapedKey : "") + "=" + (escapedValue ? escapedValue : "");
        curl_free(escapedKey);
        curl_free(escapedValue);
    }
    return form;
}

}  // namespace

DesktopNetwork::DesktopNetwork(ServiceHealth health, double timeoutSeconds, size_t answerBytes)
    : health(health), timeoutSeconds(timeoutSeconds), answerBytes(answerBytes) {}

DesktopNetwork::~DesktopNetwork() {
    isStopping = true;
    const std::scoped_lock lock(mutex);
    for (Worker& worker : workers) worker.thread.join();
}

NetworkService::Reachability DesktopNetwork::reachability() const {
    return health == ServiceHealth::Unavailable ? Reachability::NotReachable
                                                : Reachability::ReachableViaLocalAreaNetwork;
}

void DesktopNetwork::Get(const std::string& url, Done done) {
    Start(std::make_unique<Request>(Request{url, std::nullopt, std::move(done), Answers::Ask()}));
}

void DesktopNetwork::PostForm(const std::string& url, std::vector<std::pair<std::string, std::string>> fields,
                              Done done) {
    Start(std::make_unique<Request>(Request{url, EncodeForm(fields), std::move(done), Answers::Ask()}));
}

void DesktopNetwork::Start(std::unique_ptr<Request> request) {
    if (health != ServiceHealth::Working) {
        const std::string error = health == ServiceHealth::Failing ? "the network is set to fail (services.yaml)"
                                                                   : "the network is not reachable";
        Answers::Post(request->askedInFrame, [done = std::move(request->done), error] { done({0, {}, error}); });
        return;
    }
    const std::scoped_lock lock(mutex);
    std::erase_if(workers, [](Worker& worker) {
        if (!worker.isDone->load()) return false;
        worker.thread.join();
        return true;
    });
    auto isDone = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, isDone, request = std::shared_ptr<Request>(std::move(request))] {
        HttpAnswer answer = Exchange(request->url, request->form, timeoutSeconds, answerBytes, isStopping);
        // The query may hold a key.
        if (!answer.isSuccess())
            Log::Warning("http: {0}: {1}", request->url.substr(0, request->url.find('?')), answer.error);
        Answers::Post(request->askedInFrame, [done = request->done, answer = std::move(answer)] { done(answer); });
        *isDone = true;
    });
    workers.push_back({std::move(thread), std::move(isDone)});
}
