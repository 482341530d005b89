/*
 * Checks that ForgetUnused drops just the models that no object or Resource holds, and returns how
 * many it dropped.
 */
#include "engine/render/Model.h"
#include "engine/render/ModelData.h"
#include "support/TestEngine.h"

namespace {

Resource<ModelData> Read(std::string_view address) {
    return ModelData::Require(Node::Scalar(std::string(address)));
}

TEST(ModelData, ModelsThatNothingHoldsAreForgottenAndThoseShownAreKept) {
    TestEngine engine;
    // Clears what earlier tests left, so that the counts below are exact.
    ModelData::ForgetUnused();
    Read("level/models/crate");
    Object& shown = engine.Spawn("Model: worlds/jungle/models/palm");
    // A bare pointer, which keeps nothing alive; the spawned object does.
    const ModelData* palm = Read("worlds/jungle/models/palm").get();

    EXPECT_EQ(ModelData::ForgetUnused(), 1) << "the crate";
    EXPECT_EQ(Read("worlds/jungle/models/palm").get(), palm) << "a model that is shown is read only once";
    const Resource<ModelData> crate = Read("level/models/crate");
    EXPECT_EQ(ModelData::ForgetUnused(), 0) << "a model held by code is kept";

    shown.Destroy();
    engine.Frames(1);
    EXPECT_EQ(ModelData::ForgetUnused(), 1) << "the palm, once nothing shows it";
}

}  // namespace
