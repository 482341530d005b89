/*
 * Runs the save system against a cloud file in a scratch folder and checks which copy wins, what
 * is merged and what is kept aside when copies differ, files are damaged or writes fail. Start()
 * and Quit() play one run of the game; between or during runs the tests delete, replace or damage
 * files, or let a second storage object write to the cloud. Frames have to run in between, since
 * saves reach the cloud and answers come back only then. The last test uses no cloud file: it
 * sends a save manager its notices by hand through a scripted storage.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>

#include "data/GameDataId.h"
#include "data/save/BaseSaveDataManager.h"
#include "data/save/JsonDataUtility.h"
#include "data/save/MobileSaveDataManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Files.h"
#include "engine/base/Json.h"
#include "engine/core/Application.h"
#include "platform/desktop/DesktopCloudStorage.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

/// Two installations that share one cloud file, as two data folders of one player would.
class CloudCopy : public ::testing::Test {
protected:
    // The path of the cloud file comes from the environment, so it has to be set before a save
    // system starts. The destructor clears it for the tests that follow.
    CloudCopy() { setenv("ZORVI_CLOUD_FILE", (cloudFolder.path / "Cloud.json").c_str(), 1); }
    ~CloudCopy() override { unsetenv("ZORVI_CLOUD_FILE"); }

    // Stands for a restart of the game: the old system is destroyed and a frame runs before the
    // new one is spawned, which then reads whatever the test has left on disk.
    SaveDataSystem& Start() {
        if (saves) saves->object().Destroy();
        engine.Frames(1);
        saves = &engine.Spawn<SaveDataSystem>("{SaveDataSystem: {}}");
        saves->Initialize();
        engine.Frames(3);  // The synchronisation answers in a later frame.
        return *saves;
    }

    /// The game closed once the cloud has had what it saved.
    void Quit() {
        engine.Frames(2);
        saves->object().Destroy();
        engine.Frames(1);
        saves = nullptr;
    }

    // The ids are numbered from 0, so a second call with the same count adds bananas but no new
    // items. Earn(5) sets Test0 to Test4 and pays 300.
    void Earn(int ids) {
        for (int i = 0; i < ids; ++i) saves->SetDataById(Format("Item_Headgear_Test{0}", i), 1);
        saves->AddTransaction({GameDataId::kBanana, 300});
    }

    // Declared before the engine and so destroyed after it: the folder is still there while the
    // engine shuts down what is running.
    ScratchFolder cloudFolder;
    TestEngine engine;
    // Points at a system that lives in the engine. It is null before the first Start() and after
    // Quit(), which keeps the next Start() from destroying the same object twice.
    SaveDataSystem* saves = nullptr;
};

TEST_F(CloudCopy, DeletedSavesComeBackFromTheCloud) {
    Start();
    Earn(5);
    const int64_t earned = saves->data.progress();
    Quit();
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
    Quit();

    // A second installation, with its own data folder, starts from nothing and saves before the cloud has answered.
    const ScratchFolder secondInstall;
    const fs::path firstInstall = Application::dataFolder();
    Application::SetDataFolder(secondInstall.path);
    // Start() will not do here, as it runs frames: the coin has to be saved before the first frame
    // gives the cloud a chance to answer.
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
    // Four items and the bananas are five ids, and the save holds two besides. The equal copy
    // below names exactly seven too.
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
        // A storage object of its own on the same file, so the running game can learn of the
        // change only by way of that file, in the frames that follow.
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

// A copy from the days of a lower level cap is brought up to today's before it is taken, and only then does each
// counter keep the larger amount: kudos of this save, counted under today's cap, are never cut as if they were old.
TEST_F(CloudCopy, ACopyFromALowerLevelCapIsRaisedBeforeTheLargerCountersAreKept) {
    // The copy's 800 kudos become 650 when its cap of 5 is raised to 9. The larger of 100 and 650
    // is 650, and of 5000 and 650 it is 5000.
    const struct { int localKudos, expected; } cases[] = {{5000, 5000}, {100, 650}};
    for (const auto& [localKudos, expected] : cases) {
        SCOPED_TRACE(localKudos);
        fs::remove_all(Application::dataFolder() / "Saves");
        fs::remove(cloudFolder.path / "Cloud.json");
        SaveDataSystem& local = Start();
        local.AddTransaction({GameDataId::kKudos, localKudos});
        engine.Frames(2);

        DesktopCloudStorage other(cloudFolder.path / "Cloud.json");
        other.Synchronize();
        other.Update();
        other.SetString("data", R"({"gameData": {"Kudos": 800, "a": 1, "b": 1, "c": 1, "d": 1, "e": 1, "f": 1,
                                   "g": 1}, "zabuLevelLimit": 5})");
        other.Update();
        engine.Frames(3);
        ASSERT_EQ(local.GetDataById("g"), 1) << "the copy has come further and is taken";
        EXPECT_EQ(local.data.zabuLevelLimit, 9);
        EXPECT_EQ(local.GetDataById(GameDataId::kKudos), expected);
    }
}

TEST_F(CloudCopy, AFailureAtAnyStepOfWritingTheCloudFileKeepsTheOldCopyAndTheNextSaveCatchesUp) {
    Start();
    Earn(2);
    engine.Frames(2);
    const fs::path file = cloudFolder.path / "Cloud.json";
    for (const Files::Step failing :
         {Files::Step::Create, Files::Step::Write, Files::Step::Flush, Files::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        const std::string old = Files::Read(file).bytes;
        {
            // The predicate sees only the step, not the file, so the local save can fail along
            // with the cloud file. The inner block ends the fault before the save that has to
            // catch up.
            const Files::FaultInjector fault([failing](Files::Step step) { return step == failing; });
            saves->AddTransaction({GameDataId::kBanana, 10});
            engine.Frames(2);
        }
        EXPECT_TRUE(engine.TakeError("cloud storage"));
        EXPECT_TRUE(engine.TakeError("the previous save is kept"));
        EXPECT_EQ(Files::Read(file).bytes, old);

        // In the first round 300 earned, 10 added while writing failed and 1 added now make 311.
        // The cloud file must hold the whole sum, although the save with the 10 never reached it.
        saves->AddTransaction({GameDataId::kBanana, 1});
        engine.Frames(2);
        const int bananas = saves->GetDataById(GameDataId::kBanana);
        fs::remove_all(Application::dataFolder() / "Saves");
        EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), bananas) << "the cloud copy has it all";
    }
}

TEST_F(CloudCopy, ADamagedCloudFileNeitherStopsTheGameNorCostsProgressAndIsKept) {
    Start();
    Earn(3);
    engine.Frames(2);
    const fs::path file = cloudFolder.path / "Cloud.json";
    const std::string good = Files::Read(file).bytes;
    ASSERT_NE(good.find("Item_Headgear_Test2"), std::string::npos);
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x04;
    // Both texts are well-formed JSON, one 100,000 arrays deep and the other 100,001 zeros long,
    // so they try the limits of the reader and not its syntax checks.
    std::string nested(100000, '['), manyValues = "[0";
    nested += std::string(100000, ']');
    for (int i = 0; i < 100000; ++i) manyValues += ",0";
    manyValues += ']';
    // Wraps game data the way the cloud file holds it, as a JSON string inside a JSON object.
    // Printing it through Json does the escaping, so the outer file stays well formed and only the
    // copy within is bad.
    const auto copyOf = [](std::string_view gameData) {
        return Format("{{\"data\": {0}, \"version\": 7}}\n", PrintJson(Json(std::string(gameData))));
    };

    // The hugely long case puts 8,388,608 spaces before a good file. JSON allows them, so its size
    // alone sets it apart.
    const struct {
        const char* name;
        std::string bytes;
    } damages[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"bit-flipped", flipped},
        {"not JSON", "\x1f\x8b\x08 garbage"},
        {"wrongly typed", R"({"data": [1, 2], "version": "seven"})"},
        {"a copy wrongly typed inside", copyOf(R"({"gameData": {"Banana": "lots"}, "progress": 999999})")},
        {"deeply nested", nested},
        {"a deeply nested copy", copyOf(nested)},
        {"hugely long", std::string(8 << 20, ' ') + good},
        {"a copy of hugely many values", copyOf(manyValues)},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(Files::Write(file, damage.bytes));
        Start();
        EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 300) << "the local progress stands";
        saves->AddTransaction({GameDataId::kBanana, 1});
        engine.Frames(3);
        // Adding one banana and taking it back makes two saves and still leaves 300 for the next
        // round.
        saves->AddTransaction({GameDataId::kBanana, -1});
        engine.Frames(3);
        EXPECT_TRUE(engine.TakeError("cloud")) << "and the damage is reported";

        // The damaged bytes are kept: the file itself set aside beside the cloud file, or a copy that the file held
        // beside the saves, before the good copy took its place.
        bool kept = false;
        for (const fs::path& folder : {cloudFolder.path, Application::dataFolder() / "Saves"}) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                if (entry.path().filename().string().find(".damaged") == std::string::npos) continue;
                const std::string bytes = Files::Read(entry.path(), size_t(64) << 20).bytes;
                // A cloud file set aside equals the damage byte for byte. A copy kept beside the
                // saves is the unwrapped text, so it is escaped again and looked for inside the
                // damaged file.
                kept |= bytes == damage.bytes || damage.bytes.find(PrintJson(Json(bytes))) != std::string::npos;
                // Removed so that the next case cannot pass on the evidence of this one.
                fs::remove(entry.path());
            }
        }
        EXPECT_TRUE(kept);
        const std::string now = Files::Read(file).bytes;
        EXPECT_NE(now.find("Item_Headgear_Test2"), std::string::npos) << "the cloud has the good copy again";
    }
}

// A copy that carries no checksum of its own, or one that is not a number, could be anything at all.
TEST_F(CloudCopy, ACopyWithoutANumericChecksumIsKeptAsideAndNeverAdopted) {
    Start();
    Earn(3);
    Quit();
    const fs::path file = cloudFolder.path / "Cloud.json";
    // The quotes are escaped already because the text goes inside a JSON string. It names 41 ids
    // against the 6 of this save, so by progress alone it would win, and only the checksum rule
    // can keep it out.
    std::string hostile = R"({\"gameData\": {\"Banana\": -1000000)";
    for (int i = 0; i < 40; ++i) hostile += Format(R"(, \"Unknown{0}\": 1)", i);
    hostile += "}}";
    const struct {
        const char* name;
        std::string bytes;
    } copies[] = {
        {"no checksum", Format("{{\"data\": \"{0}\", \"version\": 7}}\n", hostile)},
        {"a text checksum", Format("{{\"checksum\": \"123\", \"data\": \"{0}\", \"version\": 7}}\n", hostile)},
    };
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.name);
        ASSERT_TRUE(Files::Write(file, copy.bytes));
        Start();
        EXPECT_TRUE(engine.TakeError("cloud storage"));
        EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 300);
        EXPECT_EQ(saves->GetDataById("Unknown0"), 0);
        ASSERT_TRUE(fs::exists(file.string() + ".damaged"));
        EXPECT_EQ(Files::Read(file.string() + ".damaged").bytes, copy.bytes);
        fs::remove(file.string() + ".damaged");
    }
}

// Two data folders of one player share the copy. Whichever wins, nothing that either held is gone.
TEST_F(CloudCopy, NoCounterThatEitherSaveHeldIsLostWhicheverCopyWins) {
    const ScratchFolder otherInstall;
    const fs::path home = Application::dataFolder();
    // Matches any part of a file name, so a suffix after the mark does no harm. It looks in
    // whichever data folder is set at the time of the call and returns an empty path when nothing
    // fits.
    const auto findKept = [](std::string_view mark) {
        for (const auto& entry : fs::directory_iterator(Application::dataFolder() / "Saves")) {
            if (entry.path().filename().string().find(mark) != std::string::npos) return entry.path();
        }
        return fs::path();
    };

    // The other folder has one item more, and far fewer bananas: it has come further, so it is taken, but the
    // bananas and the coins that only this folder held stay.
    Application::SetDataFolder(otherInstall.path);
    Start();
    Earn(3);
    saves->SetDataById("Item_Headgear_OnlyThere", 1);
    saves->SetDataById("Item_Headgear_AlsoOnlyThere", 1);
    saves->AddTransaction({GameDataId::kBanana, 1000000});
    Quit();

    Application::SetDataFolder(home);
    // The other folder's copy is put by and the cloud emptied, so that this folder can build a
    // save of its own without adopting that copy first.
    fs::remove(cloudFolder.path / "Cloud.json.keep");
    fs::copy_file(cloudFolder.path / "Cloud.json", cloudFolder.path / "Cloud.json.keep");
    fs::remove(cloudFolder.path / "Cloud.json");
    Start();
    Earn(3);
    // Earn() has paid 300 already, so this brings the sum to exactly 2,000,000, against 1,000,300
    // in the other folder.
    saves->AddTransaction({GameDataId::kBanana, 2000000 - 300});
    saves->AddTransaction({GameDataId::kCoin, 506});
    engine.Frames(2);
    // Renaming replaces the cloud file that this folder has just written, so the next start finds
    // its own save on disk and the other folder's in the cloud.
    fs::rename(cloudFolder.path / "Cloud.json.keep", cloudFolder.path / "Cloud.json");
    Start();
    EXPECT_EQ(saves->GetDataById("Item_Headgear_OnlyThere"), 1) << "the copy that has come further is taken";
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 2000000);
    EXPECT_EQ(saves->GetDataById(GameDataId::kCoin), 506);
    const fs::path replaced = findKept("GameData_AndroidSave.zrv.replaced");
    ASSERT_FALSE(replaced.empty()) << "the save it replaced is kept beside it";
    GameData before;
    // The kept file is a whole save that can be read again, from before the merge: it has this
    // folder's bananas and not the other's item.
    ASSERT_NO_THROW(BaseSaveDataManager::DeserializeFromBytes(Files::Read(replaced).bytes, before));
    EXPECT_EQ(*before.gameData.Find(GameDataId::kBanana), 2000000);
    EXPECT_EQ(before.gameData.Find("Item_Headgear_OnlyThere"), nullptr);
    Start();
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 2000000) << "and that is what was saved";

    // A copy with less progress that holds more of something is not taken either, but it is kept.
    DesktopCloudStorage other(cloudFolder.path / "Cloud.json");
    other.Synchronize();
    other.Update();
    other.SetString("data", R"({"gameData": {"Banana": 5000000}})");
    other.Update();
    engine.Frames(3);
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 2000000);
    // A single id is less progress than the save has, so the 5,000,000 bananas are not merged in,
    // yet the copy's text can still be found.
    const fs::path kept = findKept("GameData_CloudCopy.json.kept");
    ASSERT_FALSE(kept.empty());
    EXPECT_NE(Files::Read(kept).bytes.find("5000000"), std::string::npos);
}

TEST_F(CloudCopy, TheTemporaryOfAGameKilledWhileWritingTheCloudFileIsClearedAtTheNextStart) {
    Start();
    Earn(1);
    Quit();
    // A child that ends at once gives the id of a process that is gone. Waiting for it matters:
    // until it is reaped, its id still counts as existing. _exit() ends it without running the
    // test program's exit handlers in the child.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path file = cloudFolder.path / "Cloud.json";
    const fs::path leftover = Format("{0}.{1}.tmp", file.string(), gone);
    ASSERT_TRUE(Files::Write(leftover, "half a copy"));
    const fs::path live = Format("{0}.{1}.tmp", file.string(), getppid());  // Another game, still writing.
    ASSERT_TRUE(Files::Write(live, "a copy on its way"));

    EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 300);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_TRUE(fs::exists(live)) << "what a living game writes, it leaves";
}

// Whatever the log says was kept is there to be found.
TEST_F(CloudCopy, AReplacedSaveThatCouldNotBeKeptIsNotSaidToBe) {
    SaveDataSystem& local = Start();
    engine.Frames(2);
    DesktopCloudStorage other(cloudFolder.path / "Cloud.json");
    other.Synchronize();
    other.Update();
    other.SetString("data", R"({"gameData": {"a": 1, "b": 1, "c": 1, "d": 1, "e": 1, "f": 1, "g": 1}})");
    other.Update();
    {
        int writes = 0;  // The first is the keeping of the replaced save.
        // Steps other than Create are not counted and only the first Create fails, so the adopted
        // save can still be written afterwards.
        const Files::FaultInjector fault(
            [&](Files::Step step) { return step == Files::Step::Create && ++writes == 1; });
        engine.Frames(3);
    }
    ASSERT_EQ(local.GetDataById("g"), 1) << "the copy has come further and is taken";
    EXPECT_TRUE(engine.TakeError("cannot write"));
    EXPECT_FALSE(engine.log.Contains("which is kept as"));
    EXPECT_TRUE(engine.log.Contains("replaces the save, which could not be kept"));
    EXPECT_FALSE(fs::exists(Application::dataFolder() / "Saves" / "GameData_AndroidSave.zrv.replaced"));
}

/// The platform's storage as the notices of a phone would come: only when a test sends them.
class ScriptedCloud : public CloudStorage {
public:
    bool isAvailable() const override { return true; }
    // Only counts the request. The test answers it later by calling onSynchronizeComplete itself,
    // and so can act in between.
    void Synchronize() override { ++synchronizations; }
    void SetLong(std::string_view key, int64_t value) override { longs[std::string(key)] = value; }
    void SetString(std::string_view key, std::string value) override { texts[std::string(key)] = std::move(value); }
    std::optional<std::string> GetString(std::string_view key) const override {
        const auto found = texts.find(std::string(key));
        return found == texts.end() ? std::nullopt : std::optional(found->second);
    }
    void Update() override {}

    int synchronizations = 0;
    std::map<std::string, int64_t> longs;
    std::map<std::string, std::string> texts;
};

// The rules of adoption, each notice as the platform reports it, against a save of 7 ids.
TEST(CloudNotices, OnlyAChangedDataKeyOrUserBringsInACopyAndOnlyOneWithMoreProgress) {
    TestEngine engine;
    auto& system = engine.Spawn<SaveDataSystem>("{SaveDataSystem: {}}");
    system.Initialize();
    // Drops whatever Initialize() put in, so that the seven ids set below are the whole count.
    system.data = {};
    ScriptedCloud cloud;
    MobileSaveDataManager manager(system, cloud);
    manager.Initialize();
    EXPECT_TRUE(engine.log.Contains("[MobileSaveDataManager] - Initialize()"));
    EXPECT_EQ(cloud.synchronizations, 1);
    // Progress weighs an id as 1,000,000,000, a completed mission as 1,000,000 and a unit of
    // distance as 1, so 7 ids, 50 missions and 9000 come to 7050009000.
    for (int i = 0; i < 7; ++i) system.data.gameData[Format("Item_{0}", i)] = 1;
    for (int i = 0; i < 50; ++i) system.data.missionsMetaData[Format("Mission_{0}", i)].completed = 1;
    system.data.longestDistanceTraveledReal = 9000;

    manager.Save(system.data, manager.gameDataFilePath());
    EXPECT_TRUE(cloud.texts.empty()) << "before the first synchronisation only the local file is written";
    EXPECT_TRUE(cloud.longs.empty());

    using Reason = CloudStorage::ChangeReason;
    const std::string oneIdMore = R"({"gameData": {"a": 1, "b": 1, "c": 1, "d": 1, "e": 1, "f": 1, "g": 1, "h": 1},
                                      "zabuLevelLimit": 5})";
    // Has other ids but the same sum: seven ids, fifty missions written out by a lambda that is
    // called on the spot, and the same distance. Only the rule for a tie can keep it out.
    const std::string sameProgress = R"({"gameData": {"a": 1, "b": 1, "c": 1, "d": 1, "e": 1, "f": 1, "g": 1},
        "missionsMetaData": {)" + [] {
        std::string missions;
        for (int i = 0; i < 50; ++i) missions += Format("{0}\"M{1}\": {{\"completed\": 1}}", i ? ", " : "", i);
        return missions;
    }() + R"(}, "longestDistanceTraveledReal": 9000})";
    // The richer copy already waits in the cloud, so a notice that wrongly brought it in would
    // show up as id h. The first notice does not name the data key; the second names it, but with
    // a reason that brings nothing in.
    cloud.texts["data"] = oneIdMore;
    for (const auto& [reason, keys] : {std::pair{Reason::ServerChange, std::vector<std::string>{"version"}},
                                       std::pair{Reason::QuotaViolationChange, std::vector<std::string>{"data"}}}) {
        cloud.onSavedDataChange(reason, keys);
        EXPECT_EQ(system.data.gameData.Find("h"), nullptr) << "adopts nothing";
    }
    EXPECT_TRUE(engine.log.Contains("[MobileSaveDataManager] - OnSavedDataChange() - reason: ServerChange"));
    EXPECT_TRUE(engine.log.Contains("[MobileSaveDataManager] - OnSavedDataChange() - changed keys: version"));
    EXPECT_TRUE(engine.log.Contains("[MobileSaveDataManager] - OnSavedDataChange() - QuotaViolationChange"));

    cloud.onSynchronizeComplete(true);
    EXPECT_TRUE(engine.log.Contains("[MobileSaveDataManager] - OnSynchronized() - True"));
    ASSERT_TRUE(cloud.onUserChange) << "a successful synchronisation watches the signed-in user";
    manager.Save(system.data, manager.gameDataFilePath());
    EXPECT_EQ(cloud.longs["version"], 7) << "from then on each save goes to the cloud as well";
    EXPECT_EQ(cloud.texts["data"], JsonDataUtility::ToJson(system.data));

    cloud.texts["data"] = sameProgress;
    cloud.onSavedDataChange(Reason::InitialSyncChange, {"version", "data"});
    EXPECT_EQ(system.data.gameData.Find("a"), nullptr) << "equal progress is not adopted";
    EXPECT_TRUE(engine.log.Contains(
        "[MobileSaveDataManager] - Local save has more progress then data from cloud save.\nLocal: 7050009000 "
        "Cloud: 7050009000"));

    // One id more outweighs the 50 missions and the record distance that only this save holds.
    cloud.texts["data"] = oneIdMore;
    // Eight ids make 8,000,000,000 against 7,050,009,000. This notice carries no list of keys, so
    // the change of user alone has the copy read.
    cloud.onUserChange("player-2");
    EXPECT_TRUE(engine.log.Contains("[MobileSaveDataManager] - OnUserChange() - player-2"));
    ASSERT_NE(system.data.gameData.Find("h"), nullptr);
    EXPECT_EQ(system.data.zabuLevelLimit, 9) << "the copy's level cap is raised before it goes live";
    GameData saved;
    // Read back from disk, since the live data alone would not show that the adopted copy was
    // written.
    BaseSaveDataManager::DeserializeFromBytes(Files::Read(manager.gameDataFilePath()).bytes, saved);
    EXPECT_NE(saved.gameData.Find("h"), nullptr) << "and saved";
}

}  // namespace
