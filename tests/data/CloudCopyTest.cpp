#include <cstdlib>

#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "engine/core/Application.h"
#include "platform/desktop/DesktopCloudStorage.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

/// Two installations that share one cloud file, as two data folders of one player would.
class CloudCopy : public ::testing::Test {
protected:
    CloudCopy() { setenv("ZORVI_CLOUD_FILE", (cloudFolder.path / "Cloud.json").c_str(), 1); }
    ~CloudCopy() override { unsetenv("ZORVI_CLOUD_FILE"); }

    SaveDataSystem& Start() {
        if (saves) saves->object().Destroy();
        engine.Frames(1);
        saves = &engine.Spawn<SaveDataSystem>("{SaveDataSystem: {}}");
        saves->Initialize();
        engine.Frames(3);  // The synchronisation answers in a later frame.
        return *saves;
    }

    void Earn(int ids) {
        for (int i = 0; i < ids; ++i) saves->SetDataById(Format("Item_Headgear_Test{0}", i), 1);
        saves->AddTransaction({GameDataId::kBanana, 300});
    }

    ScratchFolder cloudFolder;
    TestEngine engine;
    SaveDataSystem* saves = nullptr;
};

TEST_F(CloudCopy, DeletedSavesComeBackFromTheCloud) {
    Start();
    Earn(5);
    const int64_t earned = saves->data.progress();
    engine.Frames(2);

    saves->object().Destroy();
    engine.Frames(1);
    saves = nullptr;
    fs::remove_all(Application::dataFolder() / "Saves");

    Start();
    EXPECT_EQ(saves->data.progress(), earned);
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 300);

    saves = &Start();  // And the adopted copy was written to the new files as well.
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 300);
}

TEST_F(CloudCopy, AFreshInstallNeverBuriesABetterCopy) {
    Start();
    Earn(5);
    engine.Frames(2);
    saves->object().Destroy();
    engine.Frames(1);
    saves = nullptr;

    // A second installation, with its own data folder, starts from nothing and saves before the cloud has answered.
    const ScratchFolder secondInstall;
    const fs::path firstInstall = Application::dataFolder();
    Application::SetDataFolder(secondInstall.path);
    saves = &engine.Spawn<SaveDataSystem>("{SaveDataSystem: {}}");
    saves->Initialize();
    saves->AddTransaction({GameDataId::kCoin, 1});
    engine.Frames(3);
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 300) << "the richer cloud copy won";
    Application::SetDataFolder(firstInstall);
}

TEST_F(CloudCopy, APoorerOrEqualCopyIsNeverAdopted) {
    SaveDataSystem& local = Start();
    Earn(4);
    engine.Frames(2);
    const int64_t progress = local.data.progress();
    ASSERT_EQ(local.data.gameData.size(), 7u);

    // Another device writes its copy, as the platform would pass it on.
    const struct {
        const char* name;
        const char* json;
    } copies[] = {
        {"poorer", R"({"gameData": {"Banana": 99999, "Coin": 99999}, "longestDistanceTraveledReal": 9000})"},
        {"equal", R"({"gameData": {"Banana": 99999, "a": 1, "b": 1, "c": 1, "d": 1, "e": 1, "f": 1}})"},
    };
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.name);
        DesktopCloudStorage other(cloudFolder.path / "Cloud.json");
        other.Synchronize();
        other.Update();
        other.SetString("data", copy.json);
        other.Update();
        engine.Frames(3);
        EXPECT_EQ(local.data.progress(), progress);
        EXPECT_EQ(local.GetDataById(GameDataId::kBanana), 300);
    }
}

}  // namespace
