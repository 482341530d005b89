#pragma once

#include <gmock/gmock.h>

#include "characters/hero/HeroFixture.h"
#include "data/ObjectiveRecorder.h"
#include "data/objectives/ObjectivesManager.h"
#include "foundation/events/RunEvents.h"

namespace australia_test {

/// The real hero among Australia's creatures, with what they report written down.
class AustraliaTest : public hero_test::HeroTest {
protected:
    AustraliaTest() { Game::objectives = &engine.Spawn<ObjectivesManager>("ObjectivesManager: {}"); }
    ~AustraliaTest() override { Game::objectives = nullptr; }

    Object& Place(std::string_view use, float x, float y = 0, std::string_view more = "") {
        return engine.Spawn(Format("{{at: [{0}, {1}], use: {2}{3}}}", kStart + x, y, use, more));
    }
    /// Every entity below the object is put in order, as placing its segment would.
    template <class T>
    std::vector<T*> ResetAll(Object& root) {
        std::vector<T*> found = root.GetComponentsInChildren<T>(Search::IncludeInactive);
        for (T* entity : found) entity->OnReset();
        return found;
    }
    /// He drops onto what lies below him, diving.
    void DiveFrom(float x, float y) {
        hero.runController->Teleport({kStart + x, y, 0});
        hero.runController->SetVelocity({0.2f, 0, 0});
        hero.ChangeState(ZabuState::Fall);
        Step();
        SwipeDown();
        Step(2);
    }

    ObjectiveRecorder reports;
};

}  // namespace australia_test
