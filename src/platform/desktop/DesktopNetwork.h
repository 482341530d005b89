#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/Network.h"
#include "platform/ServiceHealth.h"

/// HTTP through libcurl, one worker thread a request. Only http and https, a time-out for the whole exchange and a
/// limit on the answer's size; whatever comes back, the answer arrives on the main thread in a later frame.
class DesktopNetwork : public NetworkService {
public:
    DesktopNetwork(ServiceHealth health, double timeoutSeconds, size_t answerBytes);
    /// Cuts the requests that still run short, and waits for their threads.
    ~DesktopNetwork() override;

    Reachability reachability() const override;
    void Get(const std::string& url, Done done) override;
    void PostForm(const std::string& url, std::vector<std::pair<std::string, std::string>> fields, Done done) override;

private:
    struct Request;

    void Start(std::unique_ptr<Request> request);

    ServiceHealth health;
    double timeoutSeconds;
    size_t answerBytes;
    std::atomic<bool> isStopping{false};
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> isDone;
    };

    std::mutex mutex;
    std::list<Worker> workers;
};
