#pragma once

#include <string>

/// One change of an amount in the game data: negative to spend, positive to pay out.
struct GameDataTransaction {
    GameDataTransaction() = default;
    GameDataTransaction(std::string gameDataId, int amount) : gameDataId(std::move(gameDataId)), amount(amount) {}
    bool operator==(const GameDataTransaction&) const = default;

    bool isValid() const { return !gameDataId.empty(); }
    /// Whether it moves one of the three currencies.
    bool isConsumable() const;
    /// The amount behind its currency's sprite; empty for anything but a currency.
    std::string GetFormattedPrice() const;

    std::string gameDataId;
    int amount = 0;
};
