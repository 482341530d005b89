/*
 * Loads the chosen content files one by one and gathers their faults in one report. The log
 * carries them: one capture spans the whole check, a file that fails to load is logged there, and
 * the report is made from it at the end. An empty prefix adds the checks that span the whole game.
 */
#include "dev/check/ContentCheck.h"

#include <algorithm>

#include "dev/check/ModelBudgetCheck.h"
#include "dev/check/ObjectiveCheck.h"
#include "dev/check/ObtainCheck.h"
#include "dev/check/ReachCheck.h"
#include "dev/check/SoundCheck.h"
#include "engine/content/Content.h"
#include "engine/content/Description.h"
#include "engine/ui/Localization.h"

namespace {

/// Such a file is checked through the files that use it.
bool NeedsAUser(const Node& file) {
    // A parameter without a default has a null value, so the file cannot stand alone: with
    // `{length: 20, colour: }` a user must give the colour.
    const auto lacksDefault = [](const Node::Entry& parameter) { return parameter.value.isNull(); };
    return file["abstract"].Or(false) || std::ranges::any_of(file["params"].entries(), lacksDefault);
}

bool DescribesRecord(std::string_view address, const Node& file) {
    const Node description = Description::Expand(Description::Using(address, file));
    return std::ranges::any_of(description.entries(), [](const Node::Entry& entry) {
        return dynamic_cast<Record*>(Types::Create(entry.key.text()).get()) != nullptr;
    });
}

void CheckFile(const std::string& address) {
    // Caught for each file, so that a broken one does not keep the rest from being checked.
    try {
        const Node& file = Content::Document(address);
        if (NeedsAUser(file)) return;
        if (DescribesRecord(address, file)) {
            Content::RequireRecord(address);
        } else {
            Content::Prototype(address);
        }
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
    }
}

}  // namespace

CheckReport CheckContent(std::string_view prefix) {
    CheckReport report;
    const Log::Capture log;
    Content::SetChecking(true);
    for (const std::string& address : Content::List("")) {
        // The texts are tables of terms, which the labels that name them check; palettes are the models' colours,
        // which the baker checks.
        if (!address.starts_with(prefix) || address.starts_with("text/") || address.ends_with("palette")) continue;
        CheckFile(address);
        ++report.filesLoaded;
    }
    Localization::Check();
    CheckModelBudgets(prefix);
    if (prefix.empty()) {
        // `CheckReach` fills this and `CheckObjectiveEvents` reads it, so their order matters.
        WorldsReached eachWorld;
        const Reached play = CheckReach(&eachWorld);
        CheckSoundsInCode();
        CheckObjectiveEvents(play, &eachWorld);
        CheckObtainable();
    }
    Content::SetChecking(false);

    // `unique` drops only equal neighbours, so the sort must come first: b, a, b becomes a, b.
    const auto sorted = [](std::vector<std::string> texts) {
        std::ranges::sort(texts);
        texts.erase(std::ranges::unique(texts).begin(), texts.end());
        return texts;
    };
    report.errors = sorted(log.errors);
    report.warnings = sorted(log.warnings);
    return report;
}
