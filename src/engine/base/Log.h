#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Format.h"

/// Messages for developers, with the placeholders of Format. Any thread may write.
namespace Log {

ENUM(Level, Info, Warning, Error);

void Write(Level level, std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
void Info(std::string_view pattern, const Args&... args) {
    Write(Level::Info, pattern, {args...});
}

template <class... Args>
void Warning(std::string_view pattern, const Args&... args) {
    Write(Level::Warning, pattern, {args...});
}

template <class... Args>
void Error(std::string_view pattern, const Args&... args) {
    Write(Level::Error, pattern, {args...});
}

/// How many messages of this level the process has written.
int Count(Level level);

/// Keeps the messages written while it lives, instead of their being printed. The newest capture takes them.
class Capture {
public:
    Capture();
    Capture(const Capture&) = delete;
    ~Capture();

    /// Whether a message of any level contains the text.
    bool Contains(std::string_view text) const;

    std::vector<std::string> infos, warnings, errors;

private:
    Capture* outer;
};

}  // namespace Log

[[noreturn]] void AbortWith(std::string_view message);

/// Ends the program over a mistake in the code. Never for bad content, files or input.
template <class... Args>
[[noreturn]] void Abort(std::string_view pattern, const Args&... args) {
    AbortWith(Format(pattern, args...));
}
