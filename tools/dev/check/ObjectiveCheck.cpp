#include "dev/check/ObjectiveCheck.h"

#include <regex>
#include <sstream>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/content/Content.h"
#include "foundation/ObjectiveEvent.h"

namespace {

/// Counted by objectives that nothing may ever report: the desktop game shows no advert to revive with.
constexpr std::string_view kNeverReported[] = {"UseReviveAdvert"};

bool IsEventName(std::string_view name) {
    const std::optional<ObjectiveEvent> event = ParseEnum<ObjectiveEvent>(name);
    // The lowest group steers the objective tree itself.
    return event && static_cast<int>(*event) >= static_cast<int>(ObjectiveEvent::Run_Start);
}

void CollectMatches(const std::string& text, const std::regex& pattern, std::set<std::string, std::less<>>& into) {
    for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
         ++match) {
        const std::string name = (*match)[1];
        if (IsEventName(name)) into.insert(name);
    }
}

}  // namespace

std::set<std::string, std::less<>> FindReportedObjectiveEvents() {
    std::set<std::string, std::less<>> reported;
    const std::filesystem::path root = Content::sourceFolder().parent_path();
    const std::regex qualified(R"(ObjectiveEvent::(\w+))"), bare(R"(\b([A-Z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*)\b)");
    std::error_code none;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root / "src", none)) {
        if (!file.is_regular_file() || file.path().filename() == "ObjectiveEvent.h") continue;
        const std::string text = Files::Read(file).bytes;
        CollectMatches(text, qualified, reported);
        if (text.find("using enum ObjectiveEvent") != std::string::npos) CollectMatches(text, bare, reported);
    }
    for (const auto& file : std::filesystem::recursive_directory_iterator(Content::sourceFolder(), none)) {
        const std::filesystem::path relative = file.path().lexically_relative(Content::sourceFolder());
        if (!file.is_regular_file() || file.path().extension() != ".yaml" || relative.begin()->string() == "missions" ||
            relative.begin()->string() == "text") {
            continue;
        }
        CollectMatches(Files::Read(file).bytes, bare, reported);
    }
    return reported;
}

void CheckObjectiveLines(std::string_view text, std::string_view fileName,
                         const std::set<std::string, std::less<>>& reported) {
    const std::regex counted(R"(\b([A-Z][A-Za-z0-9]*(?:_[A-Za-z0-9]+)*)\s*:)");
    std::istringstream lines{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const std::string code = line.substr(0, line.find('#'));
        std::set<std::string, std::less<>> names;
        CollectMatches(code, counted, names);
        for (const std::string& name : names) {
            if (reported.contains(name) || std::ranges::find(kNeverReported, name) != std::end(kNeverReported)) {
                continue;
            }
            Log::Error("{0}:{1}: {2} is counted, but nothing in the game reports it", fileName, number, name);
        }
    }
}

void CheckObjectiveEvents() {
    const std::set<std::string, std::less<>> reported = FindReportedObjectiveEvents();
    std::error_code none;
    for (const auto& file : std::filesystem::directory_iterator(Content::sourceFolder() / "missions", none)) {
        if (file.path().extension() != ".yaml") continue;
        CheckObjectiveLines(Files::Read(file).bytes, "missions/" + file.path().filename().string(), reported);
    }
}
