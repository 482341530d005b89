/*
 * Rewrites nodes into nodes, so that no object is needed to know what a description means. Expand
 * follows the chain of files one link at a time: FillParameters takes the file's parameters out of
 * the user's entries, and Overlay lays what is left over the file. NameOf does the same filling
 * for the name alone. The list given to WatchFollowedFiles is the one piece of shared state.
 */
#include "engine/content/Description.h"

#include <algorithm>
#include <cctype>

#include "engine/content/Content.h"

namespace Description {
namespace {

// A loop of files is noticed only by this count: 32 links are followed, and the next one fails.
constexpr int kLongestChainOfFiles = 32;

// Not owned. Whoever sets it must set it back to null before the vector goes away.
std::vector<std::string>* followedFiles = nullptr;

const Node& UsedAddress(const Node& description) {
    const Node& use = description["use"];
    if (use && description["extends"]) use.Fail("give either \"use\" or \"extends\"");
    return use ? use : description["extends"];
}

Node AsFieldMap(const Node& value) {
    return value.isMap() ? value : Node::Map({{Node::Scalar("", value), value}}, value);
}

// "remove" stays in the result as a plain value, which ObjectBuilder later skips. Laying fields
// over a removed type starts afresh, without the fields it had before the removal.
Node OverlayType(const Node& base, const Node& over) {
    const auto isRemoval = [](const Node& value) { return value.isScalar() && value.text() == "remove"; };
    if (base.isNull() || isRemoval(base) || isRemoval(over)) return over;
    return over.isNull() ? base : AsFieldMap(base).MergedWith(AsFieldMap(over));
}

Node OverlayChildren(const Node& base, const Node& over) {
    std::vector<Node> children(base.items().begin(), base.items().end());
    children.insert(children.end(), over.items().begin(), over.items().end());
    return Node::List(std::move(children), over);
}

// Keys of the base keep their places and new ones go to the end: {A, B} under {B, C} gives A, B,
// C. ObjectBuilder makes components in this order.
Node OverlayEntries(const Node& base, const Node& over, auto&& combine) {
    std::vector<Node::Entry> entries(base.entries().begin(), base.entries().end());
    for (const auto& [key, value] : over.entries()) {
        const std::string& name = key.text();
        const auto same =
            std::ranges::find_if(entries, [&](const Node::Entry& entry) { return entry.key.text() == name; });
        if (same == entries.end()) {
            entries.push_back({key, value});
        } else {
            *same = {key, combine(key, same->value, value)};
        }
    }
    return Node::Map(std::move(entries), over);
}

/// The file's own description with its parameters filled in; takes those out of `user`.
Node FillParameters(const Node& file, Node& user) {
    // Grows as the loop runs, so a default may mention the parameters declared before it, but not
    // later ones.
    std::vector<Node::Entry> values;
    for (const auto& [name, fallback] : file["params"].entries()) {
        const Node given = user[name.text()];
        if (!given && fallback.isNull()) user.Fail("{0} needs a value for \"{1}\"", file.file(), name.text());
        values.push_back({name, given ? given : fallback.Substituted(Node::Map(values))});
        // A parameter left in `user` would be laid over the file as a key, and ObjectBuilder
        // rejects keys it does not know.
        user = user.Without(name.text());
    }
    return file.Without("params").Without("abstract").Substituted(Node::Map(std::move(values)));
}

}  // namespace

// The cast matters: isupper is undefined for a negative char, which a non-ASCII key can begin
// with.
bool IsTypeKey(const Node& key) {
    return std::isupper(static_cast<unsigned char>(key.text()[0]));
}

Node Using(std::string_view address, const Node& origin) {
    return Node::Map({{Node::Scalar("use", origin), Node::Scalar(std::string(address), origin)}}, origin);
}

Node Overlay(const Node& base, const Node& over) {
    return OverlayEntries(base, over, [](const Node& key, const Node& below, const Node& above) {
        if (IsTypeKey(key)) return OverlayType(below, above);
        if (key.text() == "children") return OverlayChildren(below, above);
        if (key.text() != "with") return above;
        // Each entry under `with` is itself a description, so two changes to the same path are
        // overlaid by these same rules.
        return OverlayEntries(below, above, [](const Node&, const Node& a, const Node& b) { return Overlay(a, b); });
    });
}

void WatchFollowedFiles(std::vector<std::string>* into) {
    followedFiles = into;
}

Node Expand(const Node& description) {
    Node result = description;
    for (int files = 0; const Node use = UsedAddress(result); ++files) {
        const std::string address = Content::Address(use);
        if (files == kLongestChainOfFiles) use.Fail("\"{0}\" extends itself", address);
        if (followedFiles) followedFiles->push_back(address);
        // Only the user's own link is dropped. A link in the file survives the overlay and is
        // followed next, and entries that this file did not take as parameters can still fill
        // those of a deeper one.
        Node user = result.Without("use").Without("extends");
        const Node file = FillParameters(Content::Document(address, use), user);
        result = Overlay(file, user);
    }
    return result;
}

std::string NameOf(const Node& description) {
    if (const Node& name = description["name"]) return name.text();
    const Node& use = UsedAddress(description);
    if (!use) return "Object";
    const std::string address = Content::Address(use);
    const Node& file = Content::Document(address, use);
    // "level/crate" gives "crate". Without a slash, npos + 1 wraps to 0 and the whole address is
    // the name.
    if (!file["name"]) return address.substr(address.rfind('/') + 1);
    Node user = description;
    return FillParameters(file, user)["name"].text();
}

}  // namespace Description
