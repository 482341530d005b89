#include "engine/physics/Collider.h"
#include "game/SceneManager.h"
#include "level/entities/EntityFixture.h"
#include "level/entities/Pickups.h"

namespace level_test {
namespace {

/// A Jungle run, whose row of the scene table says which of the missions' collectibles come out.
class Collectibles : public WorldRunTest {
protected:
    Collectibles() : WorldRunTest(SceneId::Level_Jungle) {}
};

// The candy cane, the artifact and the lost gift box come out only in a run whose flag is set, read afresh each time
// their segment comes round; the snow crystal and the diamond always do. Each counts once a life, though the pickup
// sphere finds it at every step, pays no bananas, and stays touchable.
TEST_F(Collectibles, ComeOutWhereTheirFlagSaysAndCountOnceALife) {
    const struct {
        std::string_view file;
        bool SceneManager::SceneInfo::*flag;  ///< Null for those that always come out.
        ObjectiveEvent counted;
    } kinds[] = {
        {"level/collectibles/candycane", &SceneManager::SceneInfo::canPlaceCandycanePickup,
         ObjectiveEvent::Pickup_CandyCane},
        {"level/collectibles/snow-crystal", nullptr, ObjectiveEvent::Pickup_SnowCrystal},
        {"level/collectibles/artifact", &SceneManager::SceneInfo::canPlaceTreasureMapArtifactPickup,
         ObjectiveEvent::Pickup_TreasureMapArtifact},
        {"level/collectibles/diamond", nullptr, ObjectiveEvent::Pickup_TreasureMapDiamond},
        {"level/collectibles/lost-giftbox", &SceneManager::SceneInfo::canPlaceLostGiftboxPickup,
         ObjectiveEvent::Pickup_LostGiftbox},
    };
    for (const auto& [file, flag, counted] : kinds) {
        auto& pickup = Place<MissionCollectible>(Format("{{use: {0}}}", file));
        for (const bool flagSet : {false, true, false}) {
            SCOPED_TRACE(testing::Message() << file << (flagSet ? " with" : " without") << " its flag");
            scene.canPlaceCandycanePickup = scene.canPlaceTreasureMapArtifactPickup = false;
            scene.canPlaceLostGiftboxPickup = false;
            if (flag) scene.*flag = flagSet;
            pickup.OnReset();
            const bool present = !flag || flagSet;
            ASSERT_EQ(pickup.object().activeSelf(), present);
            if (!present) continue;
            EXPECT_FALSE(pickup.isCollected());

            pickup.OnPickup(collector);
            pickup.OnPickup(collector);
            EXPECT_TRUE(pickup.isCollected());
            EXPECT_THAT(Reports(), testing::ElementsAre(counted));
            EXPECT_EQ(collector.bananas, 0);
            EXPECT_TRUE(pickup.GetComponent<Collider>()->enabled());
        }
    }
}

}  // namespace
}  // namespace level_test
