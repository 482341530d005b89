/*
 * Turns the event stream of libyaml into a tree of nodes by recursive descent. LoadFile reads the
 * bytes, Parse sets up a reader for one call, and ReadValue and ReadEntry call one another for
 * nested values. They share the one current event: ReadValue expects the first event of its value
 * to be loaded and leaves the last one current, so a caller must call Next() before reading
 * another value.
 */
#include <yaml.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/NodeData.h"
#include "engine/base/Text.h"

/// Builds nodes from the parser's events.
class YamlReader {
public:
    YamlReader(std::string_view yaml, std::string_view name) : file(std::make_shared<const std::string>(name)) {
        yaml_parser_initialize(&parser);
        // The parser keeps this pointer and copies nothing, so the text must outlive the reader.
        // An empty view may hold a null pointer, which libyaml does not accept.
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(yaml.empty() ? "" : yaml.data()),
                                     yaml.size());
    }

    ~YamlReader() {
        yaml_event_delete(&event);
        yaml_parser_delete(&parser);
    }

    Node ReadDocument() {
        // The first event opens the stream. The second either ends it, and an empty file becomes a
        // null node with a position, or opens a document whose root comes third.
        Next();
        if (Next() == YAML_STREAM_END_EVENT) return Node::Make(Here(), {});
        Next();
        const Node root = ReadValue(0);
        Next();
        if (Next() != YAML_STREAM_END_EVENT) Fail("a file holds one document");
        return root;
    }

private:
    using Kind = Node::Data::Kind;
    static constexpr int kMaxDepth = 100;

    yaml_event_type_t Next() {
        // This frees the strings of the previous event, so whatever is needed from it must be
        // copied before the next call.
        yaml_event_delete(&event);
        if (!yaml_parser_parse(&parser, &event)) {
            throw ContentError(Format("{0}:{1}: {2}", *file, parser.problem_mark.line + 1,
                                      parser.problem ? parser.problem : "unreadable text"));
        }
        return event.type;
    }

    Node ReadValue(int depth) {
        // Bounds the recursion, so that deeply nested input ends in an error and not in a stack
        // overflow.
        if (depth > kMaxDepth) Fail("nested too deeply");
        if (event.type == YAML_ALIAS_EVENT) {
            const auto found = anchors.find(Chars(event.data.alias.anchor));
            if (found == anchors.end()) Fail("this alias has no anchor before it");
            // The alias shares the anchored value, identity() included.
            return found->second;
        }

        Node::Data value = Here();
        std::string anchor;
        if (event.type == YAML_SCALAR_EVENT) {
            anchor = Chars(event.data.scalar.anchor);
            value.text = Chars(event.data.scalar.value);
            const bool nothing = value.text.empty() || value.text == "~" || value.text == "null";
            // Only unquoted text can be null: a quoted "null" or "" stays a scalar.
            value.kind = nothing && event.data.scalar.style == YAML_PLAIN_SCALAR_STYLE ? Kind::Null : Kind::Scalar;
        } else if (event.type == YAML_SEQUENCE_START_EVENT) {
            anchor = Chars(event.data.sequence_start.anchor);
            value.kind = Kind::List;
            while (Next() != YAML_SEQUENCE_END_EVENT) value.items.push_back(ReadValue(depth + 1));
        } else {
            anchor = Chars(event.data.mapping_start.anchor);
            value.kind = Kind::Map;
            while (Next() != YAML_MAPPING_END_EVENT) ReadEntry(value.entries, depth + 1);
        }
        Node node = Node::Make(std::move(value), {});
        // Entered once the value is complete, so an alias cannot refer to the value that contains
        // it. A repeated anchor replaces the earlier one for later aliases.
        if (!anchor.empty()) anchors[anchor] = node;
        return node;
    }

    void ReadEntry(std::vector<Node::Entry>& entries, int depth) {
        const Node key = ReadValue(depth);
        // text() throws for a key that is a list, a map or null, so each stored key is a scalar.
        const std::string& name = key.text();
        if (std::ranges::any_of(entries, [&](const Node::Entry& entry) { return entry.key.text() == name; })) {
            key.Fail("\"{0}\" is given twice", name);
        }
        Next();
        entries.push_back({key, ReadValue(depth)});
    }

    Node::Data Here() const { return {.file = file, .line = static_cast<int>(event.start_mark.line) + 1}; }
    [[noreturn]] void Fail(std::string_view message) const { Node::Make(Here(), {}).Fail(message); }
    static std::string_view Chars(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

    std::shared_ptr<const std::string> file;
    yaml_parser_t parser{};
    yaml_event_t event{};
    TextMap<Node> anchors;
};

Node Node::Parse(std::string_view yaml, std::string_view name) {
    return YamlReader(yaml, name).ReadDocument();
}

Node Node::LoadFile(const std::filesystem::path& path, std::string_view name) {
    const std::ifstream stream(path, std::ios::binary);
    if (!stream) throw ContentError(Format("{0}: the file cannot be read", name));
    std::ostringstream text;
    text << stream.rdbuf();
    return Parse(text.view(), name);
}
