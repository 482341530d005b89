/*
 * Reads typed values out of content nodes and derives new nodes from old ones. A node is a shared
 * pointer to constant Data, so merging, substituting and removing a key leave their inputs alone
 * and build the result through Make. The readers check the kind of value first and end in Fail or
 * FailExpecting, which throw a ContentError with the position that Make or the YAML reader stored.
 * An absent node has no Data, while a written null has Data and a position; isNull() covers both,
 * but the bool test tells them apart.
 */
#include "engine/base/Node.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/base/Arithmetic.h"
#include "engine/base/NodeData.h"
#include "engine/base/Text.h"

namespace {

// Look-ups return references, so a miss needs an object that outlives the call.
const Node kAbsentNode;

// The parameter is unsigned because std::isalnum is undefined for negative values, which a plain
// char above 127 may have.
bool IsNameLetter(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

}  // namespace

// Without an origin the value keeps the file and line it came with, which is how the YAML reader
// sets them.
Node Node::Make(Data value, const Node& origin) {
    if (origin) {
        value.file = origin.data->file;
        value.line = origin.data->line;
    }
    // Looking at direct children is enough: they went through Make themselves and carry a flag for
    // all that lies below them.
    const auto has = [](const Node& node) { return node && node.data->hasPlaceholder; };
    value.hasPlaceholder =
        value.text.find('$') != value.text.npos || std::ranges::any_of(value.items, has) ||
        std::ranges::any_of(value.entries, [&](const Entry& e) { return has(e.key) || has(e.value); });
    Node node;
    node.data = std::make_shared<const Data>(std::move(value));
    return node;
}

Node Node::Scalar(std::string text, const Node& origin) {
    return Make({.kind = Data::Kind::Scalar, .text = std::move(text)}, origin);
}

Node Node::List(std::vector<Node> items, const Node& origin) {
    return Make({.kind = Data::Kind::List, .items = std::move(items)}, origin);
}

Node Node::Map(std::vector<Entry> entries, const Node& origin) {
    return Make({.kind = Data::Kind::Map, .entries = std::move(entries)}, origin);
}

bool Node::isNull() const {
    return !data || data->kind == Data::Kind::Null;
}
bool Node::isScalar() const {
    return data && data->kind == Data::Kind::Scalar;
}
bool Node::isList() const {
    return data && data->kind == Data::Kind::List;
}
bool Node::isMap() const {
    return data && data->kind == Data::Kind::Map;
}
size_t Node::size() const {
    return data ? data->items.size() + data->entries.size() : 0;
}

// The span points into the shared Data, so it is valid only while some copy of this node lives.
std::span<const Node> Node::items() const {
    if (isNull()) return {};
    if (!isList()) FailExpecting("a list");
    return data->items;
}

std::span<const Node::Entry> Node::entries() const {
    if (isNull()) return {};
    if (!isMap()) FailExpecting("a map");
    return data->entries;
}

// Entries are empty for anything but a map, so no kind check is needed. Keys are read unchecked
// and must never be absent nodes.
const Node& Node::operator[](std::string_view key) const {
    if (!data) return kAbsentNode;
    for (const Entry& entry : data->entries) {
        if (entry.key.data->text == key) return entry.value;
    }
    return kAbsentNode;
}

const Node& Node::operator[](size_t index) const {
    // items() also rejects other kinds, and a null node has size 0, so each index fails there.
    // Index 2 in a list of two reports "at least 3 values".
    if (index >= items().size()) Fail("expected a list of at least {0} values", index + 1);
    return data->items[index];
}

const Node& Node::Require(std::string_view key) const {
    if (!isMap()) FailExpecting(Format("a map with \"{0}\"", key));
    const Node& value = (*this)[key];
    // Only absence fails: a key written with a null value passes and yields that null node.
    if (!value) Fail("\"{0}\" is missing", key);
    return value;
}

// Stops at the first unknown key and reports the line of that key, not of the map. A null node has
// no entries and passes.
void Node::AllowKeys(std::string_view what, std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : entries()) {
        if (std::ranges::find(keys, key.text()) != keys.end()) continue;
        key.Fail("{0} has no field \"{1}\"{2}", what, key.text(), Suggestion(key.text(), keys));
    }
}

const std::string& Node::text() const {
    if (!isScalar()) FailExpecting("a text");
    return data->text;
}

bool Node::AsBool() const {
    if (isScalar() && (data->text == "true" || data->text == "false")) return data->text == "true";
    const auto truth = isScalar() ? EvaluateArithmetic(data->text) : std::nullopt;
    // An empty optional is unequal to both 0 and 1, so text that cannot be evaluated fails here
    // just as 0.5 does.
    if (truth != 0 && truth != 1) FailExpecting("true or false");
    return truth == 1;
}

double Node::AsDouble() const {
    const auto value = isScalar() ? EvaluateArithmetic(data->text) : std::nullopt;
    if (!value) FailExpecting("a number");
    return *value;
}

int64_t Node::AsInt64() const {
    constexpr double kLargestExact = 0x1p53;
    const double value = AsDouble();
    // Beyond 2^53 a double no longer holds every whole number. NaN fails the first test because it
    // is unequal to itself, infinity the second.
    if (value != std::floor(value) || std::abs(value) > kLargestExact) FailExpecting("a whole number");
    return static_cast<int64_t>(value);
}

int Node::AsInt() const {
    const int64_t value = AsInt64();
    // The cast must survive the round trip: with a 32-bit int, 3000000000 would turn into
    // -1294967296 and is refused.
    if (value != static_cast<int>(value)) Fail("{0} is too large", value);
    return static_cast<int>(value);
}

Vec2 Node::AsVec2() const {
    if (isScalar()) return Vec2(AsFloat());
    if (!isList() || size() != 2) FailExpecting("[x, y]");
    return {data->items[0].AsFloat(), data->items[1].AsFloat()};
}

Vec3 Node::AsVec3(float z) const {
    if (isScalar()) return Vec3(AsFloat());
    if (!isList() || size() < 2 || size() > 3) FailExpecting("[x, y] or [x, y, z]");
    return {data->items[0].AsFloat(), data->items[1].AsFloat(), size() == 3 ? data->items[2].AsFloat() : z};
}

Vec4 Node::AsVec4() const {
    if (isScalar()) return Vec4(AsFloat());
    if (!isList() || size() != 4) FailExpecting("four numbers");
    return {data->items[0].AsFloat(), data->items[1].AsFloat(), data->items[2].AsFloat(), data->items[3].AsFloat()};
}

Color Node::AsColor() const {
    if (isList() && (size() == 3 || size() == 4)) {
        const Vec4 c = size() == 4 ? AsVec4() : Vec4(AsVec3(), 1);
        return {c.r, c.g, c.b, c.a};
    }
    // A value that is no scalar becomes empty text, which passes the digit test below but fails
    // the length test.
    std::string_view hex = isScalar() ? std::string_view(data->text) : "";
    if (hex == "white") return kWhite;
    if (hex == "black") return kBlack;
    if (hex == "clear") return kClear;
    if (hex.starts_with('#')) hex.remove_prefix(1);
    uint32_t bits = 0;
    const bool allDigits =
        std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16).ptr == hex.data() + hex.size();
    if (!allDigits || (hex.size() != 6 && hex.size() != 8)) FailExpecting("a colour such as ffcc00 or [1, 0.8, 0]");
    // Eight digits end in alpha: ffcc0080 splits into colour ffcc00 and 0x80 / 255, about 0.5.
    return hex.size() == 6 ? Color::Hex(bits) : Color::Hex(bits >> 8, (bits & 255) / 255.0f);
}

int64_t Node::AsEnum(const EnumInfo& info) const {
    // An empty list gives 0, no flags. A null node is not a list and fails below.
    if (info.isFlags && isList()) {
        int64_t bits = 0;
        for (const Node& item : items()) bits |= item.AsEnum(info);
        return bits;
    }
    if (!isScalar()) FailExpecting(Format("a name of {0}", info.name));
    if (const auto value = info.Find(data->text)) return *value;
    std::vector<std::string_view> names;
    for (const EnumInfo::Entry& entry : info.entries) names.push_back(entry.name);
    Fail("{0} has no value \"{1}\"{2}", info.name, data->text, Suggestion(data->text, names));
}

// Keys already present keep their place and new ones go to the end: {a: 1, b: 2} under {b: 3, c:
// 4} gives {a: 1, b: 3, c: 4}. An absent `over` changes nothing, but a written null replaces the
// value. The merged map takes the position of `over`.
Node Node::MergedWith(const Node& over) const {
    if (!over) return *this;
    if (!isMap() || !over.isMap()) return over;
    std::vector<Entry> merged = data->entries;
    for (const Entry& entry : over.entries()) {
        const auto same =
            std::ranges::find_if(merged, [&](const Entry& e) { return e.key.text() == entry.key.text(); });
        if (same == merged.end()) {
            merged.push_back(entry);
        } else {
            *same = {entry.key, same->value.MergedWith(entry.value)};
        }
    }
    return Map(std::move(merged), over);
}

Node Node::Substituted(const Node& values) const {
    // Parts without a "$" come back as the same shared value, so their identity() stays and
    // Content can find the record it made from them before.
    if (!data || !data->hasPlaceholder || values.size() == 0) return *this;
    if (isScalar()) return SubstitutedScalar(values);
    Data copy = *data;
    for (Node& item : copy.items) item = item.Substituted(values);
    for (auto& [key, value] : copy.entries) {
        // A key that is wholly a placeholder turns into the value's own node. text() refuses a
        // list or map here, and the new scalar keeps the position of the original key.
        key = Scalar(key.Substituted(values).text(), key);
        value = value.Substituted(values);
    }
    return Make(std::move(copy), *this);
}

// `done` is the end of the source text already dealt with. For "a${w}b" with w = 3, the mark is 1
// and the end 5, so "a" and "3" are appended, and the tail from 5 makes "a3b".
Node Node::SubstitutedScalar(const Node& values) const {
    const std::string_view source = data->text;
    std::string result;
    size_t done = 0;
    for (size_t mark = source.find('$'); mark != source.npos; mark = source.find('$', mark + 1)) {
        const bool braced = source.substr(mark).starts_with("${");
        const size_t start = mark + (braced ? 2 : 1);
        size_t end = start;
        while (end < source.size() && IsNameLetter(source[end])) ++end;
        const Node& value = values[source.substr(start, end - start)];
        if (braced && end < source.size()) ++end;
        // `done` stays put for an unknown name, so its text is copied along with the next piece or
        // the tail.
        if (!value) continue;
        // A placeholder that fills the whole text yields the node itself, so it may stand for a
        // list or map. Amid other text the value must be a scalar.
        if (mark == 0 && end == source.size()) return value;

        // A value that is itself a sum is worked out first, or "2 * $width" would bind to its first term.
        const std::string& text = value.text();
        // The search starts at 1 so that a leading sign does not count: "-5" goes in as written,
        // while "2 + 3" goes in as 5. Text that does not evaluate is also inserted unchanged.
        const auto number = text.find_first_of(" +-*/(", 1) != text.npos ? EvaluateArithmetic(text) : std::nullopt;
        result.append(source, done, mark - done).append(number ? Format("{0}", *number) : text);
        done = end;
    }
    return done == 0 ? *this : Scalar(result.append(source, done), *this);
}

Node Node::Without(std::string_view key) const {
    // This also covers absent nodes and other kinds, so data can be used freely below.
    if (!(*this)[key]) return *this;
    std::vector<Entry> kept = data->entries;
    std::erase_if(kept, [key](const Entry& entry) { return entry.key.text() == key; });
    return Map(std::move(kept), *this);
}

bool Node::hasOrigin() const {
    return data && data->file;
}
std::string_view Node::file() const {
    return hasOrigin() ? std::string_view(*data->file) : "(no file)";
}
std::string Node::where() const {
    return Format("{0}:{1}", file(), data ? data->line : 0);
}

void Node::FailExpecting(std::string_view expected) const {
    const std::string found = isScalar() ? '"' + data->text + '"' : isList() ? "a list" : isMap() ? "a map" : "nothing";
    Fail("expected {0}, found {1}", expected, found);
}
