#pragma once

#include <span>

#include "data/GameDataTransaction.h"
#include "engine/base/Node.h"

/// The short forms that the files of missions and of the shop share.
namespace Shorthand {

/// A list, in which a single value need not be bracketed.
inline std::span<const Node> OneOrMany(const Node& node) {
    return node.isList() || node.isNull() ? node.items() : std::span(&node, 1);
}

/// `Shopkey` for one of a thing; `{Banana: 250}` or `{Banana: 250, Coin: 5}` for amounts.
inline std::vector<GameDataTransaction> Amounts(const Node& node) {
    if (node.isScalar()) return {{node.text(), 1}};
    std::vector<GameDataTransaction> amounts;
    for (const auto& [id, amount] : node.entries()) amounts.emplace_back(id.text(), amount.AsInt());
    if (amounts.empty()) node.Fail("expected an id, or an id with an amount");
    return amounts;
}

inline GameDataTransaction Amount(const Node& node) {
    if (node.size() > 1) node.Fail("expected one id with its amount");
    return Amounts(node).front();
}

template <NamedEnum E>
E EnumOr(const Node& node, E fallback) {
    return node ? node.AsEnum<E>() : fallback;
}

}  // namespace Shorthand
