/*
 * Finds the text for a term in the current language, then in the default one. The state is made on
 * first use: it takes the languages from the folder names, and reads a language's files when Book
 * is first asked for it. A change of language and the shutdown both move the revision, by which
 * callers tell that a text pointer they keep is out of date.
 */
#include "engine/ui/Localization.h"

#include "engine/base/Text.h"
#include "engine/content/Content.h"
#include "engine/core/Preferences.h"

namespace {

constexpr std::string_view kTextFolder = "text";
constexpr std::string_view kLanguagePreference = "Language";

/// The texts of one language. Its files map each category to its keys and their texts.
struct Phrasebook {
    explicit Phrasebook(std::string_view code) {
        for (const std::string& address : Content::List(Format("{0}/{1}", kTextFolder, code))) {
            // A ContentError ends its own file alone; the entries added before it stay, and the
            // next file is still read.
            try {
                for (const Node::Entry& category : Content::Document(address).entries()) Add(category);
            } catch (const ContentError& error) {
                Log::Error("{0}", error.what());
            }
        }
    }

    void Add(const Node::Entry& category) {
        for (const auto& [key, text] : category.value.entries()) {
            if (!text.isScalar()) key.Fail("expected a text; put one that begins with a brace in quotes");
            const std::string term = category.key.text() + "/" + key.text();
            // The first text for a term wins. Later ones are kept with their places for Check to
            // report.
            if (!texts.try_emplace(term, text).second) repeats.emplace_back(term, text);
        }
    }

    TextMap<Node> texts;
    std::vector<std::pair<std::string, Node>> repeats;
};

struct LocalizationState {
    LocalizationState() {
        for (const std::string& address : Content::List(kTextFolder)) {
            const std::vector<std::string_view> steps = Split(address, '/');
            // An address such as text/en/menu has three steps and names "en"; a file right in the
            // text folder has two and names no language.
            if (steps.size() > 2 && !Has(steps[1])) languages.emplace_back(steps[1]);
        }
        language = Preferences::GetString(kLanguagePreference);
        if (!Has(language)) language = Localization::kDefaultLanguage;
    }

    bool Has(std::string_view code) const { return std::ranges::count(languages, code) > 0; }

    // Find's pointers and Check's references outlast later loads, so the map must not move its
    // books when another is added.
    const Phrasebook& Book(std::string_view code) {
        const auto book = books.find(code);
        return (book != books.end() ? book : books.emplace(code, code).first)->second;
    }

    std::vector<std::string> languages;
    std::string language;
    TextMap<Phrasebook> books;
    Signal<> changed;
};

std::optional<LocalizationState> localizationState;
int localizationRevision = 0;

LocalizationState& LoadedTexts() {
    return localizationState ? *localizationState : localizationState.emplace();
}

/// A bit for each of "{0" to "{9".
int PlaceholdersOf(std::string_view text) {
    // "{0} of {2}" gives 1 | 4 = 5. Just the opening is looked at, so order and repeats make no
    // difference.
    int bits = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9') bits |= 1 << (text[i + 1] - '0');
    }
    return bits;
}

// Looks one way: a term that only the second book has goes unnoticed, so Check calls it both ways
// round. Bits 5 against 1 leave 4, a lost "{2}".
void CheckTranslated(const Phrasebook& from, const Phrasebook& into, std::string_view intoCode) {
    for (const auto& [term, text] : from.texts) {
        const auto translation = into.texts.find(term);
        if (translation == into.texts.end()) {
            Log::Error("{0}: \"{1}\" has no text in \"{2}\"", text.where(), term, intoCode);
        } else if (PlaceholdersOf(text.text()) & ~PlaceholdersOf(translation->second.text())) {
            Log::Error("{0}: \"{1}\" lacks a placeholder of {2}", translation->second.where(), term, text.where());
        }
    }
}

}  // namespace

// Captions may hold pointers into the texts dropped here, and the new revision makes them look
// again.
AT_SHUTDOWN {
    localizationState.reset();
    ++localizationRevision;
}

std::span<const std::string> Localization::languages() {
    return LoadedTexts().languages;
}

const std::string& Localization::language() {
    return LoadedTexts().language;
}

void Localization::SetLanguage(std::string_view code) {
    LocalizationState& state = LoadedTexts();
    if (!state.Has(code)) return Log::Error("there are no texts in the language \"{0}\"", code);
    // Saved even when the language is already current, since the default may be standing in for a
    // saved code that has no texts.
    Preferences::SetString(kLanguagePreference, code);
    if (code == state.language) return;
    state.language = code;
    // Comes before the signal, so that a listener who reads a caption gets the new language.
    ++localizationRevision;
    state.changed();
}

Signal<>& Localization::changed() {
    return LoadedTexts().changed;
}

int Localization::revision() {
    return localizationRevision;
}

const std::string* Localization::Find(std::string_view term) {
    for (const std::string_view code : {std::string_view(language()), kDefaultLanguage}) {
        const TextMap<Node>& texts = LoadedTexts().Book(code).texts;
        if (const auto text = texts.find(term); text != texts.end()) return &text->second.text();
    }
    return nullptr;
}

std::string Localization::Get(std::string_view term, std::string_view fallback) {
    const std::string* text = Find(term);
    return text ? *text : std::string(fallback);
}

void Localization::Check() {
    LocalizationState& state = LoadedTexts();
    for (const std::string& code : state.languages) {
        const Phrasebook& book = state.Book(code);
        for (const auto& [term, text] : book.repeats) {
            Log::Error("{0}: \"{1}\" is already given at {2}", text.where(), term, book.texts.at(term).where());
        }
        if (code == kDefaultLanguage) continue;
        CheckTranslated(state.Book(kDefaultLanguage), book, code);
        CheckTranslated(book, state.Book(kDefaultLanguage), kDefaultLanguage);
    }
}
