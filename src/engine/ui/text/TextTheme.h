#pragma once

#include <map>

#include "engine/content/Content.h"
#include "engine/render/Sprite.h"

/// The names that labels and their tags may use.
class TextTheme : public Record {
public:
    static constexpr std::string_view kAddress = "text/theme";

    /// Empty when there is no such file.
    static const TextTheme& Get();

    /// Fills the fields that a label's content leaves out from the style that it names, or else from `default`.
    void ApplyStyle(Authored& label, const Node& name, const LoadContext& context) const;

    std::map<std::string, Node> labels;               ///< Label fields, by the name of the style.
    std::map<std::string, std::string> styles;        ///< What each `<style=name>` stands for, as opening tags.
    std::map<std::string, Resource<Sprite>> sprites;  ///< For `<sprite name=...>`.
    AUTHORED(Record, labels, styles, sprites)
};
