/*
 * Places pet clocks from two worlds in an underwater run and checks which appear and what they
 * pay. The scene's two upgrade flags are set before a clock is placed and reset, because its
 * active state is read straight after the reset. A clock that stays away ends its case there; one
 * that comes goes on through pickup, count, report and reuse.
 */
#include "characters/pets/PetPickups.h"
#include "level/entities/EntityFixture.h"

namespace level_test {
namespace {

/// A run in a world whose pets' upgrades decide which clocks come out.
class PetPickups : public WorldRunTest {
protected:
    PetPickups() : WorldRunTest(SceneId::Level_Underwater) {}
};

TEST_F(PetPickups, AClockComesOnlyForTheUpgradedPetWhoseItIsAndLengthensTheRideOnce) {
    // In the last case both pets are upgraded, yet the clock stays away because its ride type is
    // set to Boar.
    const struct {
        std::string_view clock;
        bool turtleUpgraded, penguinUpgraded, comes;
    } cases[] = {
        {"{use: worlds/underwater/entities/pet-clock}", true, false, true},
        {"{use: worlds/underwater/entities/pet-clock}", false, true, false},
        {"{use: worlds/snow/entities/pet-clock}", false, true, true},
        {"{use: worlds/snow/entities/pet-clock}", true, false, false},
        {"{use: worlds/underwater/entities/pet-clock, PickupPetTime: {petRideType: Boar}}", true, true, false},
    };
    for (const auto& [clock, turtleUpgraded, penguinUpgraded, comes] : cases) {
        SCOPED_TRACE(testing::Message() << clock << " " << turtleUpgraded << penguinUpgraded);
        scene.canPlaceTurtleTimePickup = turtleUpgraded;
        scene.canPlacePenguinTimePickup = penguinUpgraded;
        auto& pickup = Place<PickupPetTime>(clock);
        pickup.OnReset();
        ASSERT_EQ(pickup.object().activeSelf(), comes);
        if (!comes) continue;
        // The count carries over from case to case, so the check is relative: two pickups must
        // raise it by 1, not 2.
        const int before = Game::info->petRideTimeIncreaseCount;
        pickup.OnPickup(collector);
        pickup.OnPickup(collector);
        EXPECT_EQ(Game::info->petRideTimeIncreaseCount, before + 1);
        EXPECT_THAT(Reports(), testing::ElementsAre(ObjectiveEvent::Pickup_TimeClock));
        pickup.OnReset();
        EXPECT_FALSE(pickup.isCollected()) << "whole again when its segment comes round";
    }
}

}  // namespace
}  // namespace level_test
