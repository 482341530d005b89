/*
 * Keeps one pool of inactive entities for each Pool value, all parented to the pooler. Start fills
 * them one by one over several frames, while Request and Return make a missing pool on the spot,
 * so neither has to wait for the filling. An entity is active between Request and Return.
 */
#include "level/pools/LevelObjectPooler.h"

#include "engine/base/Format.h"
#include "engine/base/Shutdown.h"

REGISTER(LevelObjectPooler);

AT_SHUTDOWN {
    LevelObjectPooler::instancesCount = 0;
}

LevelObject* LevelObjectPooler::Request(Pool pool) {
    if (!pools[Index(pool)]) CreatePool(pool);
    EntityPool& entities = *pools[Index(pool)];
    // Not an error, so nothing is logged: this pool simply has no template.
    if (!data(pool).levelObject) return nullptr;
    // An instance destroyed with an earlier scene is no use; the pool makes new ones when it runs dry.
    Ref<LevelObject> entity;
    // Each try may draw a dead reference. With a maxSize() of 10 there are up to 11 tries, one
    // more than a pool full of dead ones needs.
    for (int tries = 0; !entity && tries <= entities.maxSize(); ++tries) entity = entities.Request();
    if (!entity) {
        Log::Error("the pool of {0} cannot make its entity from \"{1}\"", pool, data(pool).levelObject.address());
        return nullptr;
    }
    entity->SetActive(true);
    return entity.get();
}

void LevelObjectPooler::Return(Pool pool, LevelObject& entity) {
    entity.SetActive(false);
    entity.object().SetParent(&object());
    if (!pools[Index(pool)]) CreatePool(pool);
    pools[Index(pool)]->Return(&entity);
}

void LevelObjectPooler::OnCreate() {
    SetInstance(this);
}

void LevelObjectPooler::Start() {
    StartSequence(FillPools());
}

void LevelObjectPooler::OnDestroy() {
    // A pooler that has been replaced must not clear its successor.
    if (hasInstance() && &instance() == this) SetInstance(nullptr);
}

Sequence LevelObjectPooler::FillPools() {
    object().SetPosition({});
    for (const Pool pool : EnumValues<Pool>()) {
        if (!pools[Index(pool)]) CreatePool(pool);
        // One pool a frame spreads the cost of making the instances.
        co_await NextFrame();
    }
    filled = true;
}

const LevelObjectPooler::InstantiateData& LevelObjectPooler::data(Pool pool) const {
    // Must follow the order of Pool, whose value is the index: Pool::Crate is 3 and finds &crate.
    // Too short a list would still compile, with null at its end.
    const std::array<const InstantiateData*, kPoolCount> all{
        &banana,         &bigBanana,       &conditionalBanana, &crate,      &barrel,      &flower,    &crab,
        &smallBoarBlock, &normalBoarBlock, &treetops,          &pufferfish, &balloonFish, &boarHazard};
    return *all[Index(pool)];
}

void LevelObjectPooler::CreatePool(Pool pool) {
    const InstantiateData& record = data(pool);
    const int count = record.startInstanceCount;
    // A pool without a template hands out nothing, and makes nothing. One with a template and a start count below 1
    // still hands out its entities: the pool raises the count to 1, and says so.
    std::function<Ref<LevelObject>()> constructor;
    if (record.levelObject) {
        // The record is a member of this pooler, so the reference outlives the call.
        constructor = [this, &record, pool] {
            Ref<LevelObject> made = Constructor(record);
            if (made && pool == Pool::ConditionalBanana) {
                if (auto field = made->fields().Find("rewardGroupId")) {
                    if (int* rewardGroupId = field->As<int>()) *rewardGroupId = -1;
                }
            }
            return made;
        };
    } else {
        constructor = [] { return Ref<LevelObject>(); };
    }
    pools[Index(pool)].emplace(Format("{0}", pool), std::move(constructor), count, count);
}

Ref<LevelObject> LevelObjectPooler::Constructor(const InstantiateData& record) {
    LevelObject* made = record.levelObject.Instantiate(&object());
    if (!made) return {};
    made->object().SetName(Format("{0}_{1}", made->name(), instancesCount++));
    // Stays inactive until Request hands it out.
    made->SetActive(false);
    return made;
}
