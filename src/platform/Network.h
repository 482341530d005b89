#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Enum.h"

struct HttpAnswer {
    long status = 0;  ///< 0 when no answer came.
    std::string body;
    std::string error;  ///< Empty when the server answered 2xx within the limits.
    bool isSuccess() const { return error.empty(); }
};

/// Reachability and HTTP. Requests run off the main thread, with a time-out and a limit on the answer's size.
class NetworkService {
public:
    NESTED_ENUM(Reachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork);
    using Done = std::function<void(HttpAnswer)>;

    virtual ~NetworkService() = default;
    virtual Reachability reachability() const = 0;
    virtual void Get(const std::string& url, Done done) = 0;
    virtual void PostForm(const std::string& url, std::vector<std::pair<std::string, std::string>> fields,
                          Done done) = 0;
};
