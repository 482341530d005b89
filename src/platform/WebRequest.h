#pragma once

#include <future>
#include <string>
#include <utility>
#include <vector>

/// One HTTP exchange, sent in the background so that no frame waits for the network.
namespace WebRequest {

struct Answer {
    bool succeeded = false;  ///< A reply with a status below 400 came.
    long status = 0;
    std::string text;
    std::string error;
};

using Fields = std::vector<std::pair<std::string, std::string>>;

/// An empty address fails at once.
std::future<Answer> Get(std::string url);
/// A form post; the values are escaped here.
std::future<Answer> PostForm(std::string url, Fields fields);

}  // namespace WebRequest
