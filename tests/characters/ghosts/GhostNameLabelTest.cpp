/*
 * Checks which names a ghost's label takes from a list of scores and how each spawned ghost moves
 * it on to the next. The scores are handed to the label directly, and the spawn event is raised
 * without a real ghost.
 */
#include <gmock/gmock.h>

#include "foundation/events/CharacterEvents.h"
#include "support/TestEngine.h"
#include "ui/hud/UIDistanceMarkers.h"

namespace ghost_test {
namespace {

ServiceScore Score(std::string id, std::string alias) {
    return ServiceScore{.player = {.id = std::move(id), .alias = std::move(alias)}};
}

/// The name label as the HUD authors it, with no game services behind it.
class GhostNameLabel : public testing::Test {
protected:
    void Spawned() { GhostSpawnedEvent{}.CallEvent(); }

    TestEngine engine;
    UIGhostPlayerName& label = engine.Spawn<UIGhostPlayerName>(
        "{Frame: [fill], UIGhostPlayerName: {label: Label, labelText: Label/Name}, children: [{name: Label, "
        "Frame: [top-left, 0, 0, 180, 34], Group: {}, UIWidget: {initialState: Hidden}, children: [{name: Name, "
        "Label: {text: '', tags: false}}]}]}");
};

TEST_F(GhostNameLabel, WithNoNamesAGhostLeavesTheLabelWithoutAName) {
    Spawned();
    Spawned();
    // -1 stands for no name, and repeated spawns don't move it.
    EXPECT_EQ(label.playerNameIndex(), -1);
    label.OnScoresLoaded({}, nullptr, false);
    EXPECT_EQ(label.playerNameIndex(), -1) << "a failed answer changes nothing";
}

TEST_F(GhostNameLabel, TakesOtherPlayersNamesOnceAndStepsThroughThem) {
    const ServiceScore me = Score("me", "Me");
    // Four of the six are left out: the player's own score, the blank alias, the second Ana
    // although her id differs, and the one with an empty id.
    label.OnScoresLoaded(
        {me, Score("a", "Ana"), Score("b", "  "), Score("c", "Ana"), Score("", "Nobody"), Score("d", "<b>Bo</b>")}, &me,
        true);
    EXPECT_THAT(label.playerNames(), testing::ElementsAre("Ana", "<b>Bo</b>"));
    EXPECT_EQ(label.playerNameIndex(), 0) << "the first name stands ready";
    Spawned();
    EXPECT_EQ(label.playerNameIndex(), 1);
    Spawned();
    // From 0 to 1 and back to 0: the index wraps at the end of the list.
    EXPECT_EQ(label.playerNameIndex(), 0) << "two names take turns";
}

}  // namespace
}  // namespace ghost_test
