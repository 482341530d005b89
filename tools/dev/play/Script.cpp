/*
 * Turns the text of a play script into a list of steps, one for each line that holds a command.
 * Load reads the file and hands its text to Parse, which splits each line into a command and its
 * words and lets ReadStep check them and fill in the step. Parse logs a bad line with its place
 * and carries on, so one run reports every bad line, yet a single one is enough for no script to
 * come back.
 */
#include "dev/play/Script.h"

#include <charconv>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

std::optional<float> ParseNumber(const std::string& word) {
    float value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word must be used up: "1.5s" stops at the "s" and is refused. from_chars also
    // accepts "inf" and "nan", which the last test turns away.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<Vec2> ParseDirection(const std::string& word) {
    if (word == "up") return Vec2(0, 1);
    if (word == "down") return Vec2(0, -1);
    if (word == "right") return Vec2(1, 0);
    if (word == "left") return Vec2(-1, 0);
    return std::nullopt;
}

/// Fills the step from the words after the command, or says what is wrong with them.
std::optional<std::string> ReadStep(PlayStep& step, const std::string& command, const std::vector<std::string>& words) {
    using Kind = PlayStep::Kind;
    // A missing word and a malformed one both give nullopt, so callers test the result before they
    // dereference it.
    const auto number = [&](size_t index) { return index < words.size() ? ParseNumber(words[index]) : std::nullopt; };
    const auto expect = [&](size_t count, std::string_view form) -> std::optional<std::string> {
        if (words.size() == count) return std::nullopt;
        return Format("\"{0}\" takes {1}", command, form);
    };

    if (command == "wait" || command == "hold") {
        step.kind = command == "wait" ? Kind::Wait : Kind::Hold;
        // The count has to be checked first, since the message below reads words[0].
        if (auto wrong = expect(1, "a number of seconds")) return wrong;
        if (!number(0) || *number(0) < 0) return Format("\"{0}\" is not a number of seconds", words[0]);
        step.seconds = *number(0);
    } else if (command == "tap") {
        step.kind = Kind::Tap;
        // A bare "tap" is complete as it is and leaves the step's position at its default.
        if (words.empty()) return std::nullopt;
        if (auto wrong = expect(2, "nothing, or X and Y as fractions of the screen")) return wrong;
        // Both ends count, so "tap 0 1" is accepted.
        if (!number(0) || !number(1) || *number(0) < 0 || *number(0) > 1 || *number(1) < 0 || *number(1) > 1)
            return "X and Y must be fractions of the screen, from 0 to 1";
        step.at = {*number(0), *number(1)};
    } else if (command == "swipe") {
        step.kind = Kind::Swipe;
        if (auto wrong = expect(1, "up, down, left or right")) return wrong;
        const auto direction = ParseDirection(words[0]);
        if (!direction) return Format("\"{0}\" is not up, down, left or right", words[0]);
        step.direction = *direction;
    } else if (command == "key") {
        step.kind = Kind::Key;
        if (auto wrong = expect(1, "back, hold, down or right")) return wrong;
        if (words[0] != "back" && words[0] != "hold" && words[0] != "down" && words[0] != "right")
            return Format("\"{0}\" is not back, hold, down or right", words[0]);
        step.name = words[0];
    } else if (command == "press" || command == "shot") {
        step.kind = command == "press" ? Kind::Press : Kind::Shot;
        if (auto wrong = expect(1, command == "press" ? "the name of a button" : "the name of a picture")) return wrong;
        step.name = words[0];
        if (step.kind == Kind::Shot && step.name.find_first_of("/\\") != step.name.npos)
            return "a picture's name cannot hold a folder";
    } else if (command == "ride") {
        step.kind = Kind::Ride;
        if (auto wrong = expect(0, "nothing")) return wrong;
    } else {
        return Format("there is no command \"{0}\"; try wait, tap, hold, swipe, key, press, shot or ride", command);
    }
    // No message means that the step was filled in.
    return std::nullopt;
}

}  // namespace

std::optional<PlayScript> PlayScript::Load(const std::filesystem::path& path) {
    const Files::Contents contents = Files::Read(path);
    if (!contents) {
        Log::Error("{0}", contents.error);
        return std::nullopt;
    }
    return Parse(contents.bytes, path.string());
}

std::optional<PlayScript> PlayScript::Parse(std::string_view text, std::string_view fileName) {
    PlayScript script;
    bool isSound = true;
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // Without a "#", find gives npos and the whole line stays. The cut also falls inside a
        // word: "shot a#b" becomes "shot a".
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string command;
        // Blank and comment lines are skipped only after being counted, so reported numbers match
        // the file's own.
        if (!(words >> command)) continue;
        std::vector<std::string> rest;
        // Words split at whitespace with no quoting, so "press Play Now" has two words and is
        // refused.
        for (std::string word; words >> word;) rest.push_back(word);

        PlayStep step{.where = Format("{0}:{1}", fileName, number)};
        if (const std::optional<std::string> wrong = ReadStep(step, command, rest)) {
            Log::Error("{0}: {1}", step.where, *wrong);
            isSound = false;
        } else {
            script.steps.push_back(std::move(step));
        }
    }
    // Text without any command is still sound and gives a script with no steps.
    if (!isSound) return std::nullopt;
    return script;
}
