/*
 * Carries out each HTTP request on a thread of its own and hands the answer back through Answers,
 * marked with the frame it was asked in. Get and PostForm pack their arguments into a Request.
 * Start then posts an error straight away if the service is not working, or gives the request to a
 * new worker that runs Exchange. The workers share one table of libcurl functions, filled once,
 * and the flag isStopping, which the destructor raises so that running transfers break off before
 * it joins them. The list of workers is touched only under the mutex.
 */
#include "platform/desktop/DesktopNetwork.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include "engine/base/Log.h"
#include "platform/Answers.h"

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct DesktopNetwork::Request {
    std::string url;
    std::optional<FormFields> form;  ///< Encoded as the body of a form post.
    Done done;
    // Taken from Answers::Ask in the call itself, before any thread starts, and given back to
    // Answers::Post with the answer.
    int askedInFrame = 0;
};

namespace {

/// libcurl, opened by the first request on its own thread. Linked into the program, it and the two dozen libraries it
/// brings would all be loaded and bound before the window could open, and every library loaded after them, the
/// graphics driver's among them, would look its symbols up past all of theirs.
struct Curl {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setOption = nullptr;
    decltype(&curl_easy_perform) perform = nullptr;
    decltype(&curl_easy_getinfo) getInfo = nullptr;
    decltype(&curl_easy_cleanup) cleanup = nullptr;
    decltype(&curl_easy_strerror) describe = nullptr;
    decltype(&curl_easy_escape) escape = nullptr;
    decltype(&curl_free) free = nullptr;

    // One pointer is enough to test, because LoadCurl returns either a full table or an empty one.
    bool isLoaded() const { return easyInit != nullptr; }
};

// Returns false for a missing symbol, so that the chain in LoadCurl stops at the first one.
template <typename Function>
bool Find(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

/// Not loaded when the system has no libcurl: then every request fails, and says why.
const Curl& LoadCurl() {
    // A static local is initialised once, and other workers that arrive meanwhile wait for it. So
    // curl_global_init runs a single time, before any handle exists. A failed load is remembered
    // too and is not tried again.
    static const Curl curl = [] {
        // RTLD_LOCAL keeps libcurl's symbols out of the lookups of libraries loaded later.
        void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!library) return Curl{};
        Curl found;
        decltype(&curl_global_init) globalInit = nullptr;
        const bool hasAll =
            Find(library, "curl_global_init", globalInit) && Find(library, "curl_easy_init", found.easyInit) &&
            Find(library, "curl_easy_setopt", found.setOption) && Find(library, "curl_easy_perform", found.perform) &&
            Find(library, "curl_easy_getinfo", found.getInfo) && Find(library, "curl_easy_cleanup", found.cleanup) &&
            Find(library, "curl_easy_strerror", found.describe) && Find(library, "curl_easy_escape", found.escape) &&
            Find(library, "curl_free", found.free);
        if (!hasAll || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return Curl{};
        return found;
    }();
    return curl;
}

// What the two callbacks share with Exchange, which keeps it on its stack while perform runs.
struct Transfer {
    std::string body;
    size_t limit = 0;
    bool isTooLarge = false;
    const std::atomic<bool>* isStopping = nullptr;
};

// Called for each piece of the body. With a limit of 100 and 80 bytes held, a piece of 20 still
// fits, while one of 30 would make 110: nothing is appended and the flag is set. Returning fewer
// bytes than were given makes perform fail.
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

// A result other than zero makes perform give up, so a request still waiting for its server ends
// soon after isStopping is raised.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->isStopping->load() ? 1 : 0;
}

// Joins the fields as key=value pairs with & between them. Escaping keeps those two signs from
// being misread inside a field: the key "a b" with the value "1&2" becomes "a%20b=1%262".
std::string EncodeForm(const Curl& library, const FormFields& fields) {
    std::string form;
    for (const auto& [key, value] : fields) {
        char* escapedKey = library.escape(nullptr, key.c_str(), static_cast<int>(key.size()));
        char* escapedValue = library.escape(nullptr, value.c_str(), static_cast<int>(value.size()));
        if (!form.empty()) form += '&';
        form += std::string(escapedKey ? escapedKey : "") + "=" + (escapedValue ? escapedValue : "");
        // The escaped strings belong to libcurl, so its own function has to release them, after
        // they are copied into the form.
        library.free(escapedKey);
        library.free(escapedValue);
    }
    return form;
}

// Blocks the worker until the transfer ends. The body is filled only for a status from 200 to 299;
// otherwise the error says what happened, and the status stays 0 if no response came.
HttpAnswer Exchange(const std::string& url, const std::optional<FormFields>& form, double timeoutSeconds, size_t limit,
                    const std::atomic<bool>& isStopping) {
    const Curl& library = LoadCurl();
    if (!library.isLoaded()) return {0, {}, "libcurl could not be loaded"};
    HttpAnswer answer;
    CURL* curl = library.easyInit();
    if (!curl) return {0, {}, "libcurl could not start"};

    Transfer transfer{{}, limit, false, &isStopping};
    const long timeoutMs = static_cast<long>(timeoutSeconds * 1000);
    library.setOption(curl, CURLOPT_URL, url.c_str());
    library.setOption(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    library.setOption(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    library.setOption(curl, CURLOPT_FOLLOWLOCATION, 1L);
    library.setOption(curl, CURLOPT_MAXREDIRS, 3L);
    // Without this libcurl may use signals for its time-outs, which does not suit a program with
    // several threads.
    library.setOption(curl, CURLOPT_NOSIGNAL, 1L);
    library.setOption(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    // Connecting gets at most five seconds of the whole: a time-out of 10 s gives 10000 and 5000
    // ms, one of 3 s gives 3000 for both.
    library.setOption(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(timeoutMs, 5000L));
    // Refuses an answer whose announced size is already too large. OnBytes catches those that
    // announce none.
    library.setOption(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limit));
    library.setOption(curl, CURLOPT_WRITEFUNCTION, OnBytes);
    library.setOption(curl, CURLOPT_WRITEDATA, &transfer);
    // The progress callback is not called unless this is switched off.
    library.setOption(curl, CURLOPT_NOPROGRESS, 0L);
    library.setOption(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    library.setOption(curl, CURLOPT_XFERINFODATA, &transfer);
    library.setOption(curl, CURLOPT_USERAGENT, "Zorvi2");
    // The copying option is needed because the encoded string is a temporary that is gone after
    // this statement. A form without fields is still posted, as the test is for its presence.
    if (form) library.setOption(curl, CURLOPT_COPYPOSTFIELDS, EncodeForm(library, *form).c_str());

    const CURLcode result = library.perform(curl);
    // Has to come before cleanup, which frees the handle.
    library.getInfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    library.cleanup(curl);

    // Tested first, because a transfer that OnBytes cut short returns a general write error that
    // would hide the real reason.
    if (transfer.isTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        answer.error = Format("the answer is larger than {0} bytes", limit);
    } else if (result != CURLE_OK) {
        answer.error = library.describe(result);
    } else if (answer.status < 200 || answer.status >= 300) {
        // For perform a 404 is a completed transfer, so the status needs its own test.
        answer.error = Format("the server answered {0}", answer.status);
    } else {
        answer.body = std::move(transfer.body);
    }
    return answer;
}

}  // namespace

DesktopNetwork::DesktopNetwork(ServiceHealth health, double timeoutSeconds, size_t answerBytes)
    : health(health), timeoutSeconds(timeoutSeconds), answerBytes(answerBytes) {}

// The flag goes up before the joins, or each of them could last the full time-out. Workers never
// take the mutex, so joining while holding it cannot deadlock.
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
    Start(std::make_unique<Request>(Request{url, std::move(fields), std::move(done), Answers::Ask()}));
}

void DesktopNetwork::Start(std::unique_ptr<Request> request) {
    if (health != ServiceHealth::Working) {
        const std::string error = health == ServiceHealth::Failing ? "the network is set to fail (services.yaml)"
                                                                   : "the network is not reachable";
        Answers::Post(request->askedInFrame, [done = std::move(request->done), error] { done({0, {}, error}); });
        return;
    }
    const std::scoped_lock lock(mutex);
    // Finished threads are joined here, when the next request starts. Setting isDone is a worker's
    // last step, so these joins hardly wait.
    std::erase_if(workers, [](Worker& worker) {
        if (!worker.isDone->load()) return false;
        worker.thread.join();
        return true;
    });
    // Owned by the thread and the list entry together, so it outlives whichever goes first.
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
