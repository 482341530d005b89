#include "level/entities/EntityFixture.h"
#include "level/entities/Pickups.h"

namespace level_test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using State = PickupRainbowPath::State;

class Rainbow : public EntityTest {
protected:
    PickupRainbowPath& Path(std::string_view points) {
        auto& path = Place<PickupRainbowPath>(Format("{{use: level/rainbow-path, points: {0}}}", points));
        engine.Frames(1);
        path.OnReset();
        return path;
    }

    /// Sets it flying, as the hero's touch does, and lets it fly to its end.
    void Fly(PickupRainbowPath& path) {
        path.state = State::Move;
        ASSERT_TRUE(engine.RunUntil([&] { return path.state != State::Move; }, 10));
    }
};

// Of ten bananas dropped, the shower comes at the ninth taken once the rainbow is at its end, not at the eighth; when
// nine were taken on the way, it comes as the rainbow reaches its end. Either way it pays the rainbow and the bonus.
TEST_F(Rainbow, ItsShowerComesOnceNineInTenOfTheDroppedBananasAreTaken) {
    PickupRainbowPath& path = Path("[[0, 0], [30, 0]]");
    path.state = State::Complete;
    path.pickupsSpawned = 10;
    for (int taken = 1; taken <= 8; ++taken) path.OnPickupCollected();
    EXPECT_EQ(path.state, State::Complete);
    EXPECT_THAT(Reports(), IsEmpty());
    path.OnPickupCollected();
    EXPECT_EQ(path.state, State::Idle);
    EXPECT_THAT(Reports(), ElementsAre(ObjectiveEvent::Pickup_RainbowBanana, ObjectiveEvent::Pickup_Bonus));
    path.OnPickupCollected();
    EXPECT_THAT(Reports(), IsEmpty()) << "one shower a life";

    path.OnReset();
    path.state = State::Move;
    path.pickupsSpawned = 10;
    for (int taken = 1; taken <= 9; ++taken) path.OnPickupCollected();
    EXPECT_THAT(Reports(), IsEmpty()) << "still flying";
    path.OnComplete();
    EXPECT_EQ(path.state, State::Idle);
    EXPECT_THAT(Reports(), ElementsAre(ObjectiveEvent::Pickup_RainbowBanana, ObjectiveEvent::Pickup_Bonus));
}

// It drops a banana for every 2 units that it flies, and none in its last 2: a rainbow of 10 units drops three, one
// of 4 units or less drops none and never showers.
TEST_F(Rainbow, ItDropsABananaEveryTwoUnitsAndNoneInItsLastTwo) {
    for (const auto& [points, dropped] : {std::pair{"[[0, 0], [10, 0]]", 3}, std::pair{"[[0, 0], [4, 0]]", 0}}) {
        SCOPED_TRACE(points);
        PickupRainbowPath& path = Path(points);
        Fly(path);
        EXPECT_EQ(path.state, State::Complete);
        EXPECT_EQ(path.pickupsSpawned, dropped);
        EXPECT_THAT(Reports(), IsEmpty());
    }
}

}  // namespace
}  // namespace level_test
