#include <gmock/gmock.h>

#include "characters/CharacterFixture.h"
#include "characters/hero/HeroFixture.h"

namespace hero_test {
namespace {

/// A character standing still on the track while Zabu is placed around it.
class Overtake : public HeroTest {
protected:
    Overtake() {
        Object& object = Object::Create("Pet");
        object.SetPosition({kStart + 50, 0, 0});
        pet = &object.AddComponent<characters_test::Runner>();
        pet->run = &object.AddComponent<RunControllerK2D>();
        pet->SetConfig(std::make_shared<PlayableCharacterConfig>());
    }

    /// The answers as the hero stands at each x in turn.
    std::vector<bool> Passes(std::initializer_list<float> heroXs) {
        std::vector<bool> answers;
        for (const float x : heroXs) {
            hero.runController->Teleport({kStart + x, 0, 0});
            answers.push_back(pet->CheckPlayerPassed());
        }
        return answers;
    }

    characters_test::Runner* pet = nullptr;
};

TEST_F(Overtake, CountsOnlyAHeroWhoCameFromBehindAndOnlyOnce) {
    using testing::ElementsAre;
    EXPECT_THAT(Passes({50, 51, 53, 60}), ElementsAre(false, false, false, false)) << "he never was behind";
    EXPECT_THAT(Passes({45, 50, 52, 53, 60, 45, 60}), ElementsAre(false, false, false, true, false, false, false));

    pet->Initialize();
    EXPECT_THAT(Passes({47, 55}), ElementsAre(false, true)) << "a reset lets him overtake again";
}

}  // namespace
}  // namespace hero_test
