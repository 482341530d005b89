/*
 * Finds the theme, or an empty one in its place, and fills in a label's missing fields from one of
 * its styles.
 */
#include "engine/ui/text/TextTheme.h"

#include "engine/base/Text.h"

REGISTER(TextTheme);

const TextTheme& TextTheme::Get() {
    static const TextTheme empty;
    const TextTheme* theme = Content::Exists(kAddress) ? Content::Load<TextTheme>(kAddress) : nullptr;
    return theme ? *theme : empty;
}

void TextTheme::ApplyStyle(Authored& label, const Node& name, const LoadContext& context) const {
    const auto style = labels.find(name.isNull() ? "default" : name.text());
    // A label that names no style may go without a default, but a name that is not there is an
    // error.
    if (style == labels.end()) {
        if (name.isNull()) return;
        std::vector<std::string_view> names;
        for (const auto& entry : labels) names.push_back(entry.first);
        name.Fail("{0} has no label style \"{1}\"{2}", kAddress, name.text(), Suggestion(name.text(), names));
    }

    std::vector<Node::Entry> leftOut;
    for (const Node::Entry& entry : style->second.entries()) {
        // What the label sets itself wins: if it gives one of a style's two fields, only the other
        // is loaded.
        if (!context.node[entry.key.text()]) leftOut.push_back(entry);
    }
    label.fields().Load(Node::Map(std::move(leftOut), style->second), context, label.typeName());
}
