/*
 * Formats, counts and then either captures or prints each message. One mutex guards the counts,
 * the current capture and its lists; formatting happens before it is taken.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace Log {
namespace {

std::mutex mutex;
// Read once at startup, so changing the environment variable later has no effect.
const Level printLevel = std::getenv("ZORVI_VERBOSE") ? Level::Info : Level::Warning;
std::array<int, 3> counts;
Capture* capture = nullptr;

}  // namespace

void Write(Level level, std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string message;
    AppendFormat(message, pattern, args);

    const std::scoped_lock lock(mutex);
    const auto index = static_cast<size_t>(level);
    // Counts messages that are captured or too minor to print as well.
    ++counts[index];
    if (capture) {
        std::array{&capture->infos, &capture->warnings, &capture->errors}[index]->push_back(std::move(message));
    } else if (level >= printLevel) {
        std::fprintf(stderr, "%s%s\n", std::array{"", "warning: ", "error: "}[index], message.c_str());
    }
}

int Count(Level level) {
    const std::scoped_lock lock(mutex);
    return counts[static_cast<size_t>(level)];
}

Capture::Capture() {
    const std::scoped_lock lock(mutex);
    // Captures form a chain through `outer`, so they must end in the reverse order of their
    // creation.
    outer = std::exchange(capture, this);
}

Capture::~Capture() {
    const std::scoped_lock lock(mutex);
    capture = outer;
}

bool Capture::Contains(std::string_view text) const {
    const std::scoped_lock lock(mutex);
    const auto has = [text](const std::string& message) { return message.find(text) != message.npos; };
    return std::ranges::any_of(infos, has) || std::ranges::any_of(warnings, has) || std::ranges::any_of(errors, has);
}

}  // namespace Log

void AbortWith(std::string_view message) {
    // Bypasses captures and the print level. The explicit length is needed because a string_view
    // need not end in a zero byte.
    std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}
