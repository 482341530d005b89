/*
 * Reads text once from left to right and appends a Letter for each character or sprite. The reader
 * carries a current letter with the looks now in force; a tag changes it, and the next character
 * copies it. Opening a tag saves the current letter on a stack for its kind, and closing takes
 * back only what belongs to that kind, so tags of different kinds may overlap without being
 * nested. TakeCharacter decodes the UTF-8 and moves the text along.
 */
#include "engine/ui/text/Markup.h"

#include <bit>
#include <charconv>

#include "engine/base/Text.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextTheme.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](uint8_t x, uint8_t y) { return std::tolower(x) == std::tolower(y); });
}

template <class T>
const T* FindIgnoringCase(const std::map<std::string, T>& map, std::string_view name) {
    const auto match =
        std::ranges::find_if(map, [&](const auto& entry) { return SameIgnoringCase(entry.first, name); });
    return match == map.end() ? nullptr : &match->second;
}

/// What follows the first "=" of a tag, without quotes and without any further attribute.
std::string_view TagValue(std::string_view tag) {
    const size_t equals = tag.find('=');
    if (equals == tag.npos) return {};
    const std::string_view value = Trim(tag.substr(equals + 1));
    // A quoted value keeps its spaces, an unquoted one ends at the first. If the closing quote is
    // missing, the count becomes huge and substr takes all the rest.
    return value.starts_with('"') ? value.substr(1, value.find('"', 1) - 1) : value.substr(0, value.find(' '));
}

std::optional<Color> ParseTagColor(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    uint32_t bits = 0;
    // Every character must be a hex digit. Eight digits carry alpha last: ff000080 is red at
    // 128/255, about half.
    if (std::from_chars(text.begin(), text.end(), bits, 16).ptr != text.end()) return std::nullopt;
    if (text.size() == 6) return Color::Hex(bits);
    if (text.size() == 8) return Color::Hex(bits >> 8, (bits & 255) / 255.0f);
    return std::nullopt;
}

class MarkupReader {
public:
    MarkupReader(const Markup::Options& options, std::vector<Letter>& letters) : options(options), letters(letters) {
        current.isBold = options.isBold;
    }

    void Read(std::string_view text) {
        while (!text.empty()) {
            // Stopping at either bracket keeps a lone opening one from swallowing the tag after
            // it: the search meets that tag's bracket first, and the lone one is shown as text.
            const size_t end = options.hasTags && text[0] == '<' ? text.find_first_of("<>", 1) : text.npos;
            if (end != text.npos && text[end] == '>' && ReadTag(text.substr(1, end - 1))) {
                text.remove_prefix(end + 1);
            } else if (const char32_t code = TakeCharacter(text); code != '\r') {
                Add(code == '\t' ? ' ' : code);
            }
        }
    }

private:
    enum Kind { kBold, kColor, kSize, kLineHeight, kStyle, kKindCount };
    static constexpr std::string_view kKindNames[kKindCount] = {"b", "color", "size", "line-height", "style"};
    static constexpr std::pair<std::string_view, char32_t> kCharacterTags[] = {
        {"br", '\n'}, {"nbsp", Letter::kNoBreakSpace}, {"lt", '<'}};
    static constexpr int kDeepestNesting = 6;

    /// What was in force before each open tag of one kind.
    struct OpenTags {
        std::array<Letter, kDeepestNesting> before;
        int count = 0;
    };

    void Add(char32_t code) {
        letters.push_back(current);
        letters.back().code = code;
    }

    bool ReadTag(std::string_view tag) {
        const bool isClosing = tag.starts_with('/');
        const std::string_view name = tag.substr(isClosing, tag.find_first_of("= ") - isClosing);
        for (const auto& [tagName, code] : kCharacterTags) {
            if (!SameIgnoringCase(name, tagName)) continue;
            Add(code);
            return true;
        }
        if (SameIgnoringCase(name, "sprite")) return AddSprite(TagValue(tag));
        for (int kind = 0; kind < kKindCount; ++kind) {
            if (!SameIgnoringCase(name, kKindNames[kind])) continue;
            isClosing ? Close(Kind(kind)) : Open(Kind(kind), TagValue(tag));
            return true;
        }
        return false;
    }

    bool AddSprite(std::string_view name) {
        const Resource<Sprite>* sprite = FindIgnoringCase(TextTheme::Get().sprites, name);
        // An unknown or empty sprite still counts as read, so its tag vanishes from the text.
        if (!sprite || !*sprite) return true;
        Add(0);
        letters.back().sprite = sprite->get();
        return true;
    }

    void Open(Kind kind, std::string_view value) {
        OpenTags& tags = open[kind];
        // Beyond this depth a tag is dropped without effect. That also ends a style that names
        // itself, as each inner reader copies the count.
        if (tags.count == kDeepestNesting) return;
        tags.before[tags.count++] = current;
        if (kind == kBold) current.isBold = true;
        if (kind == kSize) current.scale = Share(value, current.scale);
        // A percentage scales the font's own line height: 50% gives 0.56 of the label's size. A
        // value that can't be read gives 0, which leaves the line to its letters.
        if (kind == kLineHeight) current.lineHeight = Share(value, 0) * (value.ends_with('%') ? Font::kLineHeight : 1);
        if (const auto color = ParseTagColor(value); color && kind == kColor) current.color = color;
        if (kind == kStyle) ReadStyle(value);
    }

    void ReadStyle(std::string_view name) {
        const std::string* tags = FindIgnoringCase(TextTheme::Get().styles, name);
        if (!tags) return;
        // Its tags have no closing ones of their own: closing the style undoes them.
        MarkupReader inner(*this);
        // The copy appends to the same letters but has its own stacks, so a stray closing tag in
        // the style can't close one of the caller's.
        inner.Read(*tags);
        current = inner.current;
    }

    void Close(Kind kind) {
        if (open[kind].count == 0) return;
        const Letter& before = open[kind].before[--open[kind].count];
        if (kind == kBold || kind == kStyle) current.isBold = before.isBold;
        if (kind == kColor || kind == kStyle) current.color = before.color;
        if (kind == kSize || kind == kStyle) current.scale = before.scale;
        if (kind == kLineHeight) current.lineHeight = before.lineHeight;
    }

    /// A percentage, or a length in the label's units, as a share of the label's size.
    float Share(std::string_view value, float fallback) const {
        float number = 0;
        std::from_chars(value.begin(), value.end(), number);
        // Also turns away NaN and infinity, which from_chars accepts.
        if (!(number > 0) || !std::isfinite(number)) return fallback;
        // On a label of size 20, both 30 and 150% give 1.5.
        return number / (value.ends_with('%') ? 100 : options.size);
    }

    const Markup::Options& options;
    std::vector<Letter>& letters;
    Letter current;
    std::array<OpenTags, kKindCount> open;
};

}  // namespace

void Markup::Parse(std::string_view text, const Options& options, std::vector<Letter>& letters) {
    letters.clear();
    MarkupReader(options, letters).Read(text);
}

// No tag can start without an opening bracket, so the closing one may stay as it is.
std::string Markup::Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) escaped += c == '<' ? std::string_view("<lt>") : std::string_view(&c, 1);
    return escaped;
}

char32_t TakeCharacter(std::string_view& text) {
    const uint8_t first = text[0];
    text.remove_prefix(1);
    const int length = std::countl_one(first);
    if (length == 0) return first;
    if (length == 1 || length > 4) return '?';

    // For the bytes c3 a9 the length is 2: the lead gives 3 and the next byte 0x29, together 0xe9.
    char32_t code = first & (0xff >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that doesn't continue the character is left in the text, to be read as the
        // start of the next.
        if (text.empty() || (text[0] & 0xc0) != 0x80) return '?';
        code = code << 6 | (text[0] & 0x3f);
        text.remove_prefix(1);
    }
    return code;
}
