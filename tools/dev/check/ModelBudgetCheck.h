#pragma once

#include <optional>
#include <string_view>

class Node;

/// The most triangles that a recipe's models should have: its `budget`, a number or one of "pickup", "plant",
/// "creature" and "tree"; else a creature's if it has bones; else none. Throws a ContentError for a bad budget.
std::optional<int> TriangleBudget(const Node& recipe);

/// Logs a warning for each baked model, variants too, whose address begins with `prefix` and that has more triangles
/// than its recipe's budget.
void CheckModelBudgets(std::string_view prefix = "");
