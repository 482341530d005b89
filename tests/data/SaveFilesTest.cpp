/*
 * Tests that saves survive restarts, failed writes, killed processes, damage and files from newer
 * versions, and that the stored format stays as stated. `Start` plays the part of launching the
 * game: it replaces the current `SaveDataSystem`, loads from the same data folder and runs a frame
 * for the deferred saves. What a test reads after a second `Start` has therefore passed through
 * the files, while values read before it may exist only in memory. `Encode` builds files by hand,
 * and `DecodeWithoutTheGame` reads them without the game's own decoder. Failures are provoked
 * through `Files::FaultInjector`, and crashes through forked children ended with SIGKILL.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

#include "data/GameDataId.h"
#include "data/save/BaseSaveDataManager.h"
#include "data/save/GameData.h"
#include "data/save/JsonDataUtility.h"
#include "data/save/SaveDataSystem.h"
#include "data/save/UserSettings.h"
#include "data/save/Utility.h"
#include "engine/base/Files.h"
#include "engine/core/Application.h"
#include "support/LongForm.h"
#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

fs::path SavesFolder() {
    return Application::dataFolder() / "Saves";
}
// Spelled out here, so a change of the game's file name or extension fails these tests instead of
// passing along with them.
fs::path GameDataFile() {
    return SavesFolder() / "GameData_AndroidSave.zrv";
}
fs::path UserSettingsFile() {
    return SavesFolder() / "UserSettings_AndroidSave.zrv";
}

// A failed read is recorded as a test failure but does not stop the test; the caller still
// receives whatever bytes there are.
std::string ReadBytes(const fs::path& path) {
    const Files::Contents contents = Files::Read(path);
    EXPECT_TRUE(contents) << contents.error;
    return contents.bytes;
}

/// What anyone could do with gunzip and a few lines of script: inflate, read UTF-8, undo the scramble.
nlohmann::ordered_json DecodeWithoutTheGame(const std::string& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib accept a gzip wrapper only, so a bare zlib stream
    // would fail here.
    EXPECT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string utf8;
    char buffer[4096];
    int status = Z_OK;
    // Inflates in pieces of up to 4096 bytes; what `avail_out` has left tells how much of the
    // buffer was filled. Input that stops early ends the loop with a status other than
    // `Z_STREAM_END`, which the check below reports.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        utf8.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    EXPECT_EQ(status, Z_STREAM_END);

    std::u16string text = Utility::ToUtf16(utf8);
    // The cast wraps the sum to 16 bits. An opening brace, 0x7B, is stored as 0x3E: 0x3E ^ 0x5A is
    // 0x64, and adding 0x17 gives 0x7B again.
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit ^ 0x5A) + 0x17);
    std::string json(text.begin(), text.end());  // The containers write plain ASCII.
    return nlohmann::ordered_json::parse(json);
}

/// The bytes of a save file that holds this JSON.
std::string Encode(std::string_view json) {
    // The reverse order of `DecodeWithoutTheGame`: widen to UTF-16, scramble, then compress.
    // Nothing checks the JSON, so tests can also wrap malformed content in a well-formed file.
    return Utility::CompressString(BaseSaveDataManager::Encrypt(Utility::ToUtf16(json)));
}

// Holds one engine for the whole test and the system of the latest start, so a restart changes the
// system but not the folder it loads from.
class SaveFiles : public ::testing::Test {
protected:
    /// A start of the game: loads or creates both containers, then runs the deferred saves.
    SaveDataSystem& Start() {
        if (saves) saves->object().Destroy();
        saves = &engine.Spawn<SaveDataSystem>("{SaveDataSystem: {}}");
        saves->Initialize();
        engine.Frames(1);
        return *saves;
    }

    TestEngine engine;
    // Null until the first `Start`, which every test of this fixture calls before using it.
    SaveDataSystem* saves = nullptr;
};

TEST_F(SaveFiles, AFirstStartWritesBothFilesInTheStatedFormat) {
    SaveDataSystem& first = Start();
    EXPECT_EQ(first.GetDataById(GameDataId::kDefaultGlideGear), 1);
    for (const std::string& pin : first.userSettings.playerEquipedHatPins) EXPECT_EQ(pin, GameDataId::kNone);

    const nlohmann::ordered_json data = DecodeWithoutTheGame(ReadBytes(GameDataFile()));
    EXPECT_EQ(data["savedVersion"], 7);
    // The version is stored under `savedVersion` alone, and `progress`, which `GameData` computes
    // on request, is not stored.
    EXPECT_FALSE(data.contains("version"));
    EXPECT_FALSE(data.contains("progress"));
    EXPECT_EQ(data["gameData"][GameDataId::kDefaultGlideGear], 1);
    EXPECT_EQ(DecodeWithoutTheGame(ReadBytes(UserSettingsFile()))["savedVersion"], 3);

    // No explicit save follows, so the 40 bananas can reach the second start only if the
    // transaction saved them itself.
    first.AddTransaction({GameDataId::kBanana, 40});
    EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 40) << "a second start reads what the first wrote";
}

TEST_F(SaveFiles, TransactionsAddInsertAndSaveOncePerCall) {
    SaveDataSystem& system = Start();
    system.SetDataById(GameDataId::kCoin, 10);
    system.AddTransaction({GameDataId::kCoin, 5});
    EXPECT_EQ(system.GetDataById(GameDataId::kCoin), 15);

    // An id that was never stored is inserted with the amount given. An entry of -3 can be read
    // back, but does not count as had.
    system.AddTransaction({"Item_Headgear_Never", -3});
    EXPECT_EQ(system.GetDataById("Item_Headgear_Never"), -3);
    EXPECT_FALSE(system.HasDataById("Item_Headgear_Never"));

    const auto before = fs::last_write_time(GameDataFile());
    int writes = 0;
    {
        // Called at each step of a write; returning false lets the step go ahead. A finished save
        // replaces its file by one rename, so counting renames counts saves. The braces end the
        // counting before the restart below, which may save as well.
        const Files::FaultInjector counter([&](Files::Step step) {
            writes += step == Files::Step::Rename;
            return false;
        });
        const GameDataTransaction three[] = {{GameDataId::kCoin, 1}, {GameDataId::kCoin, 1}, {GameDataId::kBanana, 2}};
        system.AddTransaction(three);
    }
    EXPECT_EQ(writes, 1);
    EXPECT_GE(fs::last_write_time(GameDataFile()), before);
    // The same id twice in one call adds up: 15 + 1 + 1 is 17.
    EXPECT_EQ(Start().GetDataById(GameDataId::kCoin), 17);

    EXPECT_FALSE(saves->HasDataById("  "));
    EXPECT_TRUE(engine.TakeError("invalid gameDataId"));
}

TEST_F(SaveFiles, AFailureAtAnyStepOfASaveKeepsTheOldFileWhole) {
    for (const Files::Step failing :
         {Files::Step::Create, Files::Step::Write, Files::Step::Flush, Files::Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failing));
        // Every round begins from 100 bananas saved on disk, whatever the round before left
        // behind.
        Start().SetDataById(GameDataId::kBanana, 100);
        saves->SaveGameData();
        const std::string oldBytes = ReadBytes(GameDataFile());
        {
            // Returning true makes that one step fail. The injector must be gone before the
            // restart and the later save, which have to succeed.
            const Files::FaultInjector fault([failing](Files::Step step) { return step == failing; });
            saves->AddTransaction({GameDataId::kBanana, 25});
        }
        EXPECT_TRUE(engine.TakeError("the previous save is kept"));
        EXPECT_EQ(ReadBytes(GameDataFile()), oldBytes);
        EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 125) << "the game goes on with what it has";

        // Memory held 125, but the file never got past 100, so the restart loses the 25 that could
        // not be saved.
        EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 100);
        for (const auto& entry : fs::directory_iterator(SavesFolder())) {
            // The cloud's copy, which got the bananas the file did not, may be kept beside it; no temporary is.
            EXPECT_NE(entry.path().extension(), ".tmp") << "left behind: " << entry.path();
        }
        saves->AddTransaction({GameDataId::kBanana, 25});
        EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 125) << "the next save writes it all";
    }
}

// Before a save takes the old file's place, all of it has been written to a temporary named after this process, so
// that two games never write into each other's, and flushed to the disk, so that a power cut finds one whole file.
TEST_F(SaveFiles, ASaveReachesTheDiskInThisProcesssOwnTemporaryBeforeItReplacesTheOld) {
    Start().SetDataById(GameDataId::kBanana, 100);
    saves->SaveGameData();
    const std::string oldBytes = ReadBytes(GameDataFile());
    // Process 4242, for example, would write to `GameData_AndroidSave.zrv.4242.tmp`.
    const fs::path temporary = GameDataFile().string() + Format(".{0}.tmp", getpid());

    const int syncedBefore = Files::syncedFiles();
    int renames = 0;
    {
        // Runs at the moment before the rename, the only point where the complete temporary and
        // the untouched old file exist side by side. It returns false throughout, so the save
        // itself is not disturbed.
        const Files::FaultInjector watcher([&](Files::Step step) {
            if (step != Files::Step::Rename) return false;
            ++renames;
            EXPECT_EQ(Files::syncedFiles(), syncedBefore + 1) << "flushed before the rename";
            EXPECT_TRUE(fs::exists(temporary)) << temporary;
            EXPECT_EQ(ReadBytes(GameDataFile()), oldBytes) << "the old file stands until then";
            return false;
        });
        saves->AddTransaction({GameDataId::kBanana, 25});
    }
    // Also proves that the watcher ran; with no rename, none of the checks inside it would have
    // been made.
    EXPECT_EQ(renames, 1);
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 125);
}

TEST_F(SaveFiles, AProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
    Start();
    // The two contents differ in letter and in length, 1000 bytes against 3145728, so a cut or
    // mixed file equals neither.
    const std::string small(1000, 'a');
    const std::string large(3 << 20, 'b');
    // Puts a whole file in place first, so a child killed before its first write finishes still
    // leaves one of the two contents.
    ASSERT_TRUE(Files::Write(GameDataFile(), small));
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop and so never runs the rest of the test. Even turns
        // write the large content, odd ones the small.
        if (child == 0) {
            for (int i = 0;; ++i) (void)Files::Write(GameDataFile(), i % 2 ? small : large);
        }
        // The delay grows from 2000 to 30500 microseconds over the 20 attempts, so the kills land
        // at different points of a write.
        usleep(2000 + 1500 * attempt);
        kill(child, SIGKILL);
        // The file may be read only once the child has really ended, or it could change during the
        // comparison.
        waitpid(child, nullptr, 0);
        const std::string bytes = ReadBytes(GameDataFile());
        EXPECT_TRUE(bytes == small || bytes == large) << "a file of " << bytes.size() << " bytes";
    }
}

TEST_F(SaveFiles, ADamagedSaveIsSetAsideAndTheGameStartsAfresh) {
    Start().AddTransaction({GameDataId::kBanana, 500});
    const std::string good = ReadBytes(GameDataFile());
    std::string flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;
    std::string nested(100000, '[');
    nested += std::string(100000, ']');

    // The first four break the compressed wrapper or lack it. Those made with `Encode` unpack
    // properly and go wrong only in the JSON: its type, the type of a member or its depth. The
    // last is a small file that unpacks to 41943040 spaces.
    const struct {
        const char* name;
        std::string bytes;
    } damages[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"bit-flipped", flipped},
        {"empty", ""},
        {"not compressed", "{\"gameData\": {}}"},
        {"not an object", Encode("[1, 2, 3]")},
        {"wrongly typed", Encode(R"({"gameData": "lots", "zabuLevelLimit": 9})")},
        {"wrongly typed inside", Encode(R"({"gameData": {"Banana": [1]}})")},
        {"deeply nested", Encode(nested)},
        {"expanding hugely", Utility::CompressString(std::u16string(40 << 20, u' '))},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_TRUE(Files::Write(GameDataFile(), damage.bytes));
        SaveDataSystem& restarted = Start();
        EXPECT_TRUE(engine.TakeError("is damaged"));
        // Nothing is salvaged: the 500 bananas saved earlier are gone, and the default gear is
        // back as on a first start.
        EXPECT_EQ(restarted.GetDataById(GameDataId::kBanana), 0);
        EXPECT_EQ(restarted.GetDataById(GameDataId::kDefaultGlideGear), 1) << "as on a first start";

        bool kept = false;
        for (const auto& entry : fs::directory_iterator(SavesFolder())) {
            // Compares only the start of the name, since more may follow `.damaged`. Each match is
            // removed, so the next round cannot take this round's file for its own.
            if (entry.path().filename().string().starts_with("GameData_AndroidSave.zrv.damaged")) {
                kept |= ReadBytes(entry.path()) == damage.bytes;
                fs::remove(entry.path());
            }
        }
        EXPECT_TRUE(kept) << "the damaged file is kept aside";
        EXPECT_TRUE(fs::exists(GameDataFile())) << "and a fresh one written";
    }
}

// A folder that is there but cannot be looked into (here one that leads back to itself, which no right lets anyone
// open) is not a first start, and what it holds is never written over.
TEST_F(SaveFiles, AnUnreadableSavesFolderIsNoFirstStartAndIsNeverWrittenOver) {
    Start().AddTransaction({GameDataId::kBanana, 500});
    // A value put into the settings file too, so that both containers have something to lose.
    saves->userSettings.musicVolume = 0.25f;
    saves->SaveUserSettings();
    const std::string gameData = ReadBytes(GameDataFile()), settings = ReadBytes(UserSettingsFile());
    const fs::path real = SavesFolder().string() + ".real";
    fs::rename(SavesFolder(), real);
    // The link's target is its own name, relative to the folder it lies in, so resolving it never
    // arrives anywhere.
    fs::create_symlink(SavesFolder().filename(), SavesFolder());

    Start();
    EXPECT_TRUE(engine.TakeError("cannot read"));
    // Nor can its folder be made, nor the cloud copy's keeping be written into it.
    EXPECT_TRUE(engine.TakeError("cannot create"));
    EXPECT_TRUE(engine.TakeError("cannot write"));
    // These changes stay in memory. Writing them would replace saves whose content was never
    // loaded.
    saves->AddTransaction({GameDataId::kBanana, 1});
    saves->SaveUserSettings();
    EXPECT_TRUE(engine.TakeError("not saved"));

    // Readable again while the game runs: its next saves still leave the files alone.
    fs::remove(SavesFolder());
    // The link has to go first, because the real folder takes back the same name.
    fs::rename(real, SavesFolder());
    saves->AddTransaction({GameDataId::kBanana, 1});
    saves->SaveUserSettings();
    EXPECT_TRUE(ReadBytes(GameDataFile()) == gameData);
    EXPECT_TRUE(ReadBytes(UserSettingsFile()) == settings);

    // The refusal to write lasts as long as the system that failed to load. A new start reads the
    // 500 bananas, and the two added in between are lost.
    EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 500);
    EXPECT_FLOAT_EQ(saves->userSettings.musicVolume, 0.25f);
}

// What a newer game wrote may hold what this one cannot keep, so the file it wrote is kept as it was.
TEST_F(SaveFiles, ASaveFromANewerVersionIsKeptAsItWasBesideTheOneThisGameWrites) {
    // Creates the folder and its files, which the hand-made newer ones then replace.
    Start();
    // One version above the 7 that this game writes, with a key it does not know; the settings
    // claim 99 against 3.
    const std::string newerData = Encode(R"({"savedVersion": 8, "gameData": {"Banana": 70}, "comesLater": [1, 2]})");
    const std::string newerSettings = Encode(R"({"savedVersion": 99, "musicVolume": 0.5, "comesLater": true})");
    ASSERT_TRUE(Files::Write(GameDataFile(), newerData));
    ASSERT_TRUE(Files::Write(UserSettingsFile(), newerSettings));

    // The newer amount is loaded and built upon: 70 + 1 is 71. Both containers are then saved, so
    // the originals survive only as the `.newer` copies checked below.
    Start().AddTransaction({GameDataId::kBanana, 1});
    saves->SaveUserSettings();
    EXPECT_EQ(saves->GetDataById(GameDataId::kBanana), 71) << "what it understands, it goes on with";
    EXPECT_FLOAT_EQ(saves->userSettings.musicVolume, 0.5f);
    for (const auto& [file, bytes] :
         {std::pair{GameDataFile(), newerData}, std::pair{UserSettingsFile(), newerSettings}}) {
        const fs::path kept = file.string() + ".newer";
        ASSERT_TRUE(fs::exists(kept)) << kept;
        EXPECT_TRUE(ReadBytes(kept) == bytes);
    }
    // By now the main files are this game's own, and starting from them must not replace the kept
    // copies.
    Start();
    EXPECT_TRUE(ReadBytes(GameDataFile().string() + ".newer") == newerData) << "and a later start keeps it so";
}

// A name taken by a file that cannot be read (here a loop of links) may hold what was kept there before.
TEST_F(SaveFiles, ANewerSaveIsKeptUnderTheNextNumberBesideAKeptFileThatCannotBeRead) {
    Start();
    const fs::path kept = GameDataFile().string() + ".newer";
    // Links to itself, so the name is taken although nothing can be read through it.
    fs::create_symlink(kept.filename(), kept);
    const std::string newer = Encode(R"({"savedVersion": 8, "gameData": {"Banana": 70}})");
    ASSERT_TRUE(Files::Write(GameDataFile(), newer));

    Start();
    // `is_symlink` looks at the link itself, whereas `exists` would try to follow the loop.
    EXPECT_TRUE(fs::is_symlink(kept)) << "left as it was";
    ASSERT_TRUE(fs::exists(kept.string() + "2"));
    EXPECT_TRUE(ReadBytes(kept.string() + "2") == newer);
    EXPECT_TRUE(engine.log.Contains("it is kept as GameData_AndroidSave.zrv.newer2"));
}

TEST_F(SaveFiles, TheTemporariesOfAGameKilledWhileSavingAreClearedAtTheNextStart) {
    Start().AddTransaction({GameDataId::kBanana, 20});
    // Yields the id of a process that has just ended, as a killed game would leave in the names of
    // its temporaries. `_exit` keeps the child from running the exit handlers it shares with the
    // test, and `waitpid` makes sure it is gone.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const fs::path leftovers[] = {Format("{0}.{1}.tmp", GameDataFile().string(), gone),
                                  Format("{0}.{1}.tmp", UserSettingsFile().string(), gone)};
    for (const fs::path& leftover : leftovers) ASSERT_TRUE(Files::Write(leftover, "half a save"));
    // Ends in `.tmp` as well, but lacks the save file's name and the process id, so clearing must
    // go by more than the extension.
    const fs::path unrelated = SavesFolder() / "notes.tmp";
    ASSERT_TRUE(Files::Write(unrelated, "mine"));

    EXPECT_EQ(Start().GetDataById(GameDataId::kBanana), 20);
    for (const fs::path& leftover : leftovers) EXPECT_FALSE(fs::exists(leftover)) << leftover;
    EXPECT_TRUE(fs::exists(unrelated)) << "what the game did not write, it leaves";
}

TEST_F(SaveFiles, ANegativeBalanceOrAVolumeOutOfRangeIsAnErrorForThatValueAndTheRestStands) {
    Start();
    // No `savedVersion` at all, and the file still loads. Two amounts are negative; the others are
    // there to show that they come through unharmed.
    ASSERT_TRUE(Files::Write(GameDataFile(), Encode(R"({"gameData": {"Banana": -5000, "Coin": 12, "Heart": -1,
        "Item_Headgear_Cap": 1}, "longestDistanceTraveledReal": 812.5})")));
    SaveDataSystem& loaded = Start();
    EXPECT_TRUE(engine.TakeError("\"Banana\" is -5000"));
    EXPECT_TRUE(engine.TakeError("\"Heart\" is -1"));
    // A refused amount reads as 0, as if the player had none, while coins, cap and distance keep
    // their values.
    EXPECT_EQ(loaded.GetDataById(GameDataId::kBanana), 0);
    EXPECT_EQ(loaded.GetDataById(GameDataId::kHeart), 0);
    EXPECT_EQ(loaded.GetDataById(GameDataId::kCoin), 12);
    EXPECT_TRUE(loaded.HasDataById("Item_Headgear_Cap"));
    EXPECT_DOUBLE_EQ(loaded.data.longestDistanceTraveledReal, 812.5);
    loaded.SaveGameData();

    // A volume beyond its range is brought into it, and saved as a number again.
    ASSERT_TRUE(Files::Write(UserSettingsFile(), Encode(R"({"musicVolume": 1e300, "soundEffectsVolume": -2})")));
    Start().SaveUserSettings();
    EXPECT_TRUE(engine.TakeError("\"musicVolume\" is"));
    EXPECT_TRUE(engine.TakeError("\"soundEffectsVolume\" is -2"));
    EXPECT_FLOAT_EQ(saves->userSettings.musicVolume, 1);
    EXPECT_FLOAT_EQ(saves->userSettings.soundEffectsVolume, 0);
    EXPECT_EQ(DecodeWithoutTheGame(ReadBytes(UserSettingsFile()))["musicVolume"], 1.0);
}

/// ZORVI_KILLS sets how many times (200 for the long form).
TEST_F(SaveFiles, AProcessKilledAtRandomMomentsAlwaysLoadsAndKeepsEveryFinishedPurchase) {
    const int kills = LongForm("ZORVI_KILLS", 20, 1);
    // Enough bananas for 100000 purchases, so the children are not expected to run out of them.
    constexpr int kPrice = 10, kBananas = 1000000;
    const auto itemOf = [](int n) { return Format("Item_Headgear_Kill{0}", n); };
    // Counts from item 0 up to the first one missing. Purchases are made in that order, so the
    // count is also the number of the next item to buy.
    const auto owned = [&](const SaveDataSystem& system) {
        int count = 0;
        while (system.HasDataById(itemOf(count))) ++count;
        return count;
    };
    Start().AddTransaction({GameDataId::kBanana, kBananas});
    // The fixed seed repeats the same delays in every run, though how far a child gets in that
    // time still varies.
    std::mt19937 random(2026);
    int finished = 0;  // Purchases that the killed processes saw through.
    for (int round = 0; round < kills; ++round) {
        // The child reports through this pipe. Bytes it has written stay readable after it is
        // killed, so the parent learns how many purchases were finished.
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A start of the game, then purchases as fast as the shop takes them, each paid and saved in one call,
            // with the other saves of a game going on between them.
            close(pipeEnds[0]);
            SaveDataSystem& system = Start();
            for (int next = owned(system);; ++next) {
                // Price and item go in one call and thus into one save; in two calls, a kill
                // between them could leave one without the other.
                const GameDataTransaction purchase[] = {{GameDataId::kBanana, -kPrice}, {itemOf(next), 1}};
                system.AddTransaction(purchase);
                // Reported only after the call has returned, so the count never runs ahead of the
                // purchases. A child killed between the save and this write leaves one purchase
                // unreported, which is why one extra is allowed below.
                if (write(pipeEnds[1], "+", 1) != 1) _exit(1);
                system.AddTransaction({GameDataId::kCoin, 1});
                system.SaveUserSettings();
            }
        }
        // While the parent held its own writing end open, the reading loop below would never see
        // the end of the pipe and would wait forever.
        close(pipeEnds[1]);
        usleep(std::uniform_int_distribution<useconds_t>(1000, 60000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        char buffer[4096];
        // Adds this child's bytes to the total of earlier rounds; `read` returns 0 once the pipe
        // is empty and the dead child's end is closed.
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) finished += int(got);
        close(pipeEnds[0]);

        SCOPED_TRACE(Format("after kill {0}", round + 1));
        const SaveDataSystem& loaded = Start();
        ASSERT_FALSE(engine.TakeError("is damaged"));
        const int bought = owned(loaded);
        // Every purchase that finished is there, and at most the one under way besides, paid for in full.
        ASSERT_GE(bought, finished);
        ASSERT_LE(bought, finished + 1);
        // Takes an unreported purchase into the total. With 12 before and 3 reported, 15 or 16
        // items may be owned; if it is 16, the next round counts on from 16 and the balance must
        // be 999840.
        finished = bought;
        ASSERT_EQ(loaded.GetDataById(GameDataId::kBanana), kBananas - kPrice * bought);
    }
    // The bounds above would also hold if nothing were ever bought, so more than one purchase per
    // kill on average is required.
    EXPECT_GT(finished, kills) << "the processes were killed before they bought anything";
}

// The propeller cap was once sold as "Item_Headgear_Propeller": a save from then still owns and wears it.
TEST(SaveFormat, ARenamedItemLoadsUnderItsNewId) {
    const auto data = JsonDataUtility::FromJson<GameData>(
        R"({"gameData": {"Item_Headgear_Propeller": 1, "Item_Headgear_Cap": 1},
            "shopItemData": {"Item_Headgear_Propeller": {"unlocked": false, "isNew": false}}})");
    // The entry moves instead of being copied: the old id is gone, and the amount and the shop
    // state are found under the new one.
    EXPECT_EQ(data.gameData.Find("Item_Headgear_Propeller"), nullptr);
    ASSERT_NE(data.gameData.Find("Item_Headgear_PropellerZabu"), nullptr);
    EXPECT_EQ(*data.gameData.Find("Item_Headgear_PropellerZabu"), 1);
    EXPECT_EQ(*data.gameData.Find("Item_Headgear_Cap"), 1);
    ASSERT_NE(data.shopItemData.Find("Item_Headgear_PropellerZabu"), nullptr);
    EXPECT_FALSE((*data.shopItemData.Find("Item_Headgear_PropellerZabu"))->isNew);

    // Here the id is a value and not a key, and it is renamed as well.
    const auto settings =
        JsonDataUtility::FromJson<UserSettings>(R"({"playerHeadCustomizationId": "Item_Headgear_Propeller"})");
    EXPECT_EQ(settings.playerHeadCustomizationId, "Item_Headgear_PropellerZabu");

    // Both ids in one save (one written by this game after the old one was loaded): the new one is kept.
    const auto both = JsonDataUtility::FromJson<GameData>(
        R"({"gameData": {"Item_Headgear_Propeller": 1, "Item_Headgear_PropellerZabu": 2}})");
    EXPECT_EQ(both.gameData.Find("Item_Headgear_Propeller"), nullptr);
    // The amounts are neither added nor overwritten by the old entry: 2 stays 2.
    EXPECT_EQ(*both.gameData.Find("Item_Headgear_PropellerZabu"), 2);
}

// Every member with a value other than its default, so that one that is not written or not read back shows.
TEST_F(SaveFiles, AFileWrittenAndReadBackGivesEqualContainers) {
    Start();
    GameData& data = saves->data;
    data.missionsMetaData["Mission_Run"] = {1, 2, 3, 4, 5};
    data.gameData["Item_Headgear_Cap"] = 1;
    data.gameData[GameDataId::kBanana] = 12;
    // The null beside the objective has to survive the round trip as well, as does the null event
    // mission below.
    data.activeMissionProgress = {{"Mission_Run", {std::make_shared<ObjectiveData>("Run_Distance", 5), nullptr}}};
    data.longestDistanceTraveledReal = 1234.5;
    data.shopItemData["Item_Headgear_Cap"] = std::make_shared<ShopItemData>(true, true);
    data.shopItemData["Item_Headgear_Bow"] = std::make_shared<ShopItemData>(false, true);
    data.statsData = {{StatId::Dash_Performed, "Dash_Performed", {std::make_shared<ObjectiveData>("Dash", 7)}}};
    data.achievementData = {{"Achievement_Dash", {std::make_shared<ObjectiveData>("Dash", 3)}}};
    // The span counts units of 100 nanoseconds, so 1234567 of them put 0.1234567 seconds behind
    // the whole second.
    const DateTime started = DateTime::Utc(2026, 12, 24, 18, 30, 15) + TimeSpan(1234567);
    data.eventMissions = {std::make_shared<EventMissionsData>(
                              EventMissionsData{"Event_Christmas",
                                                EventState::Started,
                                                started,
                                                {EventMissionState::Completed, EventMissionState::Paused},
                                                {EventMissionRewardType::Coupon, EventMissionRewardType::Missed}}),
                          nullptr};
    // Larger than 32 bits can hold, so a narrower type anywhere on the way would change it.
    data.championScoreRecord = 5'000'000'000;
    data.timeLastDailyGiftbox = DateTime::Utc(2026, 12, 30, 4, 5, 6) + TimeSpan(7);
    data.totalGivenDailyGiftboxes = 4;
    saves->SaveGameData();

    UserSettings& settings = saves->userSettings;
    settings.tutorialCompleted = true;
    settings.playerHeadCustomizationId = "Item_Headgear_Cap";
    settings.playerGlideCustomizationId = "Item_GlideGear_Umbrella";
    settings.playerCostumeCustomizationId = "Item_Costume_Pirate";
    settings.musicVolume = 0.7f;
    settings.soundEffectsVolume = 0.3f;
    settings.qualityLevel = 2;
    settings.playerEquipedHatPins = {"Item_HatPin_Magnet", GameDataId::kNone, ""};
    settings.askedRateGame = 4;
    settings.highRefreshRate = true;
    settings.turtleVisualId = 2;
    settings.maxAdContentRating = "T";
    settings.tutorialRepeatAsked = 1;
    settings.lastTimeStopTutorial = DateTime::Utc(2026, 1, 2, 3, 4, 5);
    settings.showedTreasureMapUpsell = 1;
    settings.lastTimeNotificationDailyGift = DateTime::Utc(2026, 2, 3);
    settings.lastTimeNotificationEventMission = DateTime::Utc(2026, 3, 4);
    settings.lastTimeFreeBananaRewardedAdvert = DateTime::Utc(2026, 4, 5);
    // Set to opposite values, so that the two would show if one were read in place of the other.
    settings.ghostPlayersActiveDuringAdventureMode = true;
    settings.ghostPlayersActiveDuringChampionMode = false;
    saves->SaveUserSettings();

    // Taken before the restart, as the state that the newly loaded containers have to reproduce
    // text for text.
    const std::string dataJson = JsonDataUtility::ToJson(data), settingsJson = JsonDataUtility::ToJson(settings);
    SaveDataSystem& loaded = Start();
    EXPECT_EQ(JsonDataUtility::ToJson(loaded.data), dataJson);
    EXPECT_EQ(JsonDataUtility::ToJson(loaded.userSettings), settingsJson);

    ASSERT_NE(loaded.data.shopItemData.Find("Item_Headgear_Cap"), nullptr);
    EXPECT_TRUE((*loaded.data.shopItemData.Find("Item_Headgear_Cap"))->unlocked);
    EXPECT_FALSE((*loaded.data.shopItemData.Find("Item_Headgear_Bow"))->unlocked);
    EXPECT_EQ(loaded.data.timeLastDailyGiftbox, data.timeLastDailyGiftbox);
    EXPECT_EQ(loaded.data.timeLastDailyGiftbox.kind(), DateTime::Kind::Utc);
    ASSERT_EQ(loaded.data.eventMissions.size(), 2u);
    EXPECT_EQ(loaded.data.eventMissions[1], nullptr);
    EXPECT_EQ(loaded.data.eventMissions[0]->timeStartEvent, started);
    EXPECT_EQ(loaded.userSettings.lastTimeStopTutorial.kind(), DateTime::Kind::Utc);

    const nlohmann::ordered_json file = DecodeWithoutTheGame(ReadBytes(GameDataFile()));
    // Seven units of 100 nanoseconds fill all seven decimals, and the Z marks UTC. The settings'
    // date below has no fraction, so its decimals are left out altogether.
    EXPECT_EQ(file["timeLastDailyGiftbox"], "2026-12-30T04:05:06.0000007Z");
    EXPECT_EQ(DecodeWithoutTheGame(ReadBytes(UserSettingsFile()))["lastTimeNotificationDailyGift"],
              "2026-02-03T00:00:00Z");
    const GameData never;
    EXPECT_EQ(nlohmann::ordered_json::parse(JsonDataUtility::ToJson(never))["timeLastDailyGiftbox"],
              "0001-01-01T00:00:00")
        << "the minimum date-time, which means never, without a kind";
}

TEST(SaveFormat, TheTextTransformIsReversibleAndKeepsTheJsonOutOfTheSurrogates) {
    EXPECT_EQ(BaseSaveDataManager::Encrypt(u""), u"");
    // Holds each 16-bit value once, including the low ones that wrap: 0 becomes 0xFFE9 after
    // taking off 0x17, then 0xFFB3, and decoding wraps it back to 0.
    std::u16string every(0x10000, u'\0');
    for (size_t unit = 0; unit < every.size(); ++unit) every[unit] = static_cast<char16_t>(unit);
    const std::u16string encoded = BaseSaveDataManager::Encrypt(every);
    ASSERT_EQ(encoded.size(), every.size()) << "the length in units is unchanged";
    EXPECT_TRUE(BaseSaveDataManager::Decrypt(encoded) == every);
    // A lone surrogate has no UTF-8 form and could not be stored in the file. ASCII stays clear of
    // that range: values below 0x17 wrap to above 0xDFFF, and the rest stay below 0x80.
    for (char16_t unit = 0; unit < 0x80; ++unit) {
        EXPECT_FALSE(encoded[unit] >= 0xD800 && encoded[unit] <= 0xDFFF) << int(unit);
    }
}

TEST(SaveFormat, ProgressCountsIdsMissionsEventsObjectivesAndDistanceUpTo10000) {
    EXPECT_EQ(GameData().progress(), 0);
    GameData data;
    for (int i = 0; i < 12; ++i) data.gameData[Format("Item_{0}", i)] = i % 3;  // Whatever their amounts.
    data.missionsMetaData["Mission_A"].completed = 1;
    data.missionsMetaData["Mission_B"].given = 3;
    auto event = std::make_shared<EventMissionsData>();
    event->eventState = EventState::Started;
    // Days 0 to 2 are completed and days 3 to 6 only started, so both states occur within one
    // event.
    for (int day = 0; day < 7; ++day) {
        event->eventMissionsState.push_back(day < 3 ? EventMissionState::Completed : EventMissionState::Started);
    }
    // The null event, like the null objective below, has to be passed over without upsetting the
    // count.
    data.eventMissions = {event, nullptr};
    data.activeMissionProgress = {{"Mission_C", {std::make_shared<ObjectiveData>("a", 5), nullptr}},
                                  {"Mission_D", {std::make_shared<ObjectiveData>("b", 15)}}};
    data.longestDistanceTraveledReal = 12345.6;
    // The total does not fit in 32 bits, and the distance of 12345.6 goes into it as no more than
    // 10000.
    EXPECT_EQ(data.progress(), 12'018'010'020);
}

}  // namespace
