#pragma once

#include "engine/base/Node.h"

struct Node::Data {
    enum class Kind : uint8_t { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    std::string text;
    std::vector<Node> items;
    std::vector<Entry> entries;

    std::shared_ptr<const std::string> file;
    int line = 0;
    bool hasPlaceholder = false;  ///< A "$" occurs somewhere inside; substitution skips the rest.
};
