#include <algorithm>
#include <array>
#include <functional>

#include "engine/content/Content.h"
#include "engine/core/Scene.h"
#include "foundation/GameEnums.h"
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/pools/LevelObjectPooler.h"
#include "level/pools/LevelObjectStandin.h"

namespace {

using Pool = LevelObjectPooler::Pool;

class WorldPools : public LevelFixture, public testing::WithParamInterface<int> {};

// A world fills a pool for each kind of entity that its segments ask for, large enough for the segment that asks most
// of it, and none for a kind that none of them asks for: that would be memory for nothing.
TEST_P(WorldPools, HoldWhatTheWorldsSegmentsAskForAndNothingElse) {
    std::string world(EnumName(SceneId(GetParam())));
    std::ranges::transform(world, world.begin(), [](unsigned char c) { return std::tolower(c); });
    world.erase(0, std::string_view("level_").size());
    // The world's pooler and its track, as its scene holds them.
    const LevelObjectPooler* pooler = nullptr;
    for (const Node& child : Content::Document(Format("worlds/{0}/world", world))["children"].items()) {
        if (child["use"] && child["use"].text() == "level/pools")
            pooler = Content::Build(child).GetComponent<LevelObjectPooler>();
    }
    const LevelSegmentController& level = SpawnTrack(world, LevelIntroType::GameIntro);
    ASSERT_TRUE(pooler) << world;

    // What each segment of the world asks for, largest first.
    std::array<std::vector<int>, LevelObjectPooler::kPoolCount> asked;
    for (const Ref<LevelSegment>& segment : level.segmentsAll()) {
        std::array<int, LevelObjectPooler::kPoolCount> counts{};
        for (const LevelObjectPlaceholder* placeholder :
             segment->GetComponentsInChildren<LevelObjectPlaceholder>(Search::IncludeInactive))
            ++counts[int(placeholder->Standin().pool())];
        for (int pool = 0; pool < LevelObjectPooler::kPoolCount; ++pool)
            if (counts[pool] > 0) asked[pool].push_back(counts[pool]);
    }
    for (const Pool pool : EnumValues<Pool>()) {
        std::vector<int>& counts = asked[int(pool)];
        std::ranges::sort(counts, std::greater());
        const LevelObjectPooler::InstantiateData& data = pooler->data(pool);
        const bool isFilled = LevelObjectPooler::IsValidData(&data);
        if (counts.empty()) {
            EXPECT_FALSE(isFilled) << world << " fills the " << EnumName(pool)
                                   << " pool, which none of its segments asks for";
            continue;
        }
        ASSERT_TRUE(isFilled) << world << " has no " << EnumName(pool) << " pool, and " << counts.size()
                              << " segments ask for it";
        // A pool holds its reserve and its start count: enough for the segment that asks most of it.
        EXPECT_GE(2 * data.startInstanceCount, counts.front()) << world << "'s " << EnumName(pool) << " pool";
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldPools, testing::Range(0, kWorldCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(EnumName(SceneId(info.param))).substr(6);
                         });

}  // namespace
