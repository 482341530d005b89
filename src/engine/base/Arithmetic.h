#pragma once

#include <optional>
#include <string_view>

/// The value of a number or a sum as Node::AsDouble describes it; nothing when the text is neither.
std::optional<double> EvaluateArithmetic(std::string_view text);
