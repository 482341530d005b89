/*
 * Turns save containers into JSON and back. A container's `WriteJson` and `ReadJson` hand it to
 * the templates `Write` and `Read`, which choose a branch by the value's type and call themselves
 * for whatever it holds, down to the single values that JsonConverters deals with. Records are
 * walked by the `ForEachMember` overloads, shared by both directions. Reading first moves renamed
 * ids to their new names within the JSON. The JsonDataUtility functions add the step to or from
 * text.
 */
#include "data/save/JsonDataUtility.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "data/save/GameData.h"
#include "data/save/JsonConverters.h"
#include "data/save/UserSettings.h"

// The save format. Each record lists its members once, for writing and for reading, in the order of the file; the keys
// are the members' names, so renaming one loses what players have saved under it.
namespace SaveFormat {

#define MEMBER(name) visit(#name, record.name)

// Takes a record both const, as `Write` passes it, and not, as `Read` does, so that one list
// serves the two.
template <class T, class Record>
concept Is = std::same_as<std::remove_const_t<T>, Record>;

void ForEachMember(Is<ObjectiveData> auto& record, auto visit) {
    MEMBER(objectiveId), MEMBER(progress);
}

void ForEachMember(Is<MissionMetaData> auto& record, auto visit) {
    MEMBER(given), MEMBER(tries), MEMBER(completed), MEMBER(skipped), MEMBER(suspended);
}

void ForEachMember(Is<MissionData> auto& record, auto visit) {
    MEMBER(missionId), MEMBER(progress);
}

void ForEachMember(Is<ShopItemData> auto& record, auto visit) {
    MEMBER(unlocked), MEMBER(isNew);
}

void ForEachMember(Is<StatData> auto& record, auto visit) {
    MEMBER(statId), MEMBER(statIdName), MEMBER(progress);
}

void ForEachMember(Is<AchievementData> auto& record, auto visit) {
    MEMBER(achievementGlobalId), MEMBER(progress);
}

void ForEachMember(Is<EventMissionsData> auto& record, auto visit) {
    MEMBER(eventId), MEMBER(eventState), MEMBER(timeStartEvent), MEMBER(eventMissionsState), MEMBER(rewardsState);
}

void ForEachMember(Is<GameData> auto& record, auto visit) {
    MEMBER(missionsMetaData);
    MEMBER(savedVersion);
    MEMBER(gameData);
    MEMBER(activeMissionProgress);
    MEMBER(longestDistanceTraveledReal);
    MEMBER(shopItemData);
    MEMBER(statsData);
    MEMBER(achievementData);
    MEMBER(eventMissions);
    MEMBER(zabuLevelLimit);
    MEMBER(championScoreRecord);
    MEMBER(timeLastDailyGiftbox);
    MEMBER(totalGivenDailyGiftboxes);
}

void ForEachMember(Is<UserSettings> auto& record, auto visit) {
    MEMBER(savedVersion);
    MEMBER(tutorialCompleted);
    MEMBER(playerHeadCustomizationId);
    MEMBER(playerGlideCustomizationId);
    MEMBER(playerCostumeCustomizationId);
    MEMBER(musicVolume);
    MEMBER(soundEffectsVolume);
    MEMBER(qualityLevel);
    MEMBER(playerEquipedHatPins);
    MEMBER(askedRateGame);
    MEMBER(highRefreshRate);
    MEMBER(turtleVisualId);
    MEMBER(maxAdContentRating);
    MEMBER(tutorialRepeatAsked);
    MEMBER(lastTimeStopTutorial);
    MEMBER(showedTreasureMapUpsell);
    MEMBER(lastTimeNotificationDailyGift);
    MEMBER(lastTimeNotificationEventMission);
    MEMBER(lastTimeFreeBananaRewardedAdvert);
    MEMBER(ghostPlayersActiveDuringAdventureMode);
    MEMBER(ghostPlayersActiveDuringChampionMode);
}

#undef MEMBER

// Tested first in `Write` and `Read`: std::string has `front` too and would otherwise pass for a
// list.
template <class T>
concept Single = requires(const Json& json, T& value) {
    JsonConverters::Read(json, value);
};
template <class T>
concept Shared = std::same_as<T, std::shared_ptr<typename T::element_type>>;
template <class T>
concept Keyed = requires(T& map) {
    map.Find("");
};
template <class T>
concept Listed = requires(T& list) {
    list.front();
};

// A type that fits none of the tests is taken for a record and needs a `ForEachMember` overload,
// or the call does not compile.
template <class T>
Json Write(const T& value) {
    if constexpr (Single<T>) {
        return JsonConverters::Write(value);
    } else if constexpr (std::is_enum_v<T>) {
        // The file holds the bare number, so giving an enumerator another value changes what
        // existing saves mean.
        return static_cast<int>(value);
    } else if constexpr (Shared<T>) {
        return value ? Write(*value) : Json();
    } else if constexpr (Listed<T>) {
        Json json = Json::array();
        for (const auto& item : value) json.push_back(Write(item));
        return json;
    } else if constexpr (Keyed<T>) {
        Json json = Json::object();
        // The keys are known to differ, so this skips the search that makes `json[key]` quadratic.
        for (const auto& [key, item] : value) json.get_ref<Json::object_t&>().emplace_back(key, Write(item));
        return json;
    } else {
        Json json = Json::object();
        ForEachMember(value, [&](const char* key, const auto& member) { json[key] = Write(member); });
        return json;
    }
}

// `ReadMember` and `Read` call each other. For a member such as an int, no lookup by argument
// would find a `Read` that is declared later.
template <class T>
void Read(const Json& json, T& value);

/// Puts the member's name before any complaint about it.
template <class T>
void ReadMember(const Json& object, const std::string& key, T& member) try {
    // A missing key leaves the member as it was: without "turtleVisualId" in the file, fresh
    // settings keep their -1. That lets older saves load after a member is added.
    if (const auto found = object.find(key); found != object.end()) Read(*found, member);
} catch (const std::exception& error) {
    // Each level of records adds its name in front, giving "outer: inner: complaint". Lists and
    // maps add no index or key.
    throw std::runtime_error(key + ": " + error.what());
}

/// Null reads as an empty list, map or record.
template <class T>
void Read(const Json& json, T& value) {
    if constexpr (Single<T>) {
        JsonConverters::Read(json, value);
    } else if constexpr (std::is_enum_v<T>) {
        int number = 0;
        JsonConverters::Read(json, number);
        value = static_cast<T>(number);
    } else if constexpr (Shared<T>) {
        value = json.is_null() ? nullptr : std::make_shared<typename T::element_type>();
        if (value) Read(json, *value);
    } else if constexpr (Listed<T>) {
        JsonConverters::Expect(json.is_array() || json.is_null(), json, "a list");
        // Old items must go first: a fixed array keeps its length, and slots the file does not
        // fill would hold stale values.
        value = {};
        if constexpr (requires { value.resize(0); }) value.resize(json.size());
        // A fixed array takes what fits. For three hat pin slots, a list of 5 gives its first 3,
        // and a list of 2 leaves the third slot empty.
        for (size_t i = 0; i < std::min(value.size(), json.size()); ++i) Read(json[i], value[i]);
    } else {
        // With null, a map ends up empty, while a record keeps the values it has, since no key is
        // found in it.
        JsonConverters::Expect(json.is_object() || json.is_null(), json, "an object");
        if constexpr (Keyed<T>) {
            value = {};
            for (const auto& [key, item] : json.items()) Read(item, value[key]);
        } else {
            // Keys in the file that no member is listed for are passed over, and so are gone after
            // the next save.
            ForEachMember(value, [&](const char* key, auto& member) { ReadMember(json, key, member); });
        }
    }
}

/// Items whose ids have changed since saves were first written: a save that holds an old id reads as the new one.
constexpr std::pair<std::string_view, std::string_view> kRenamedItems[] = {
    {"Item_Headgear_Propeller", "Item_Headgear_PropellerZabu"},
};

/// The record with each renamed id replaced, as a key of the `keyed` members and as the value of the `named` ones. A
/// key already held under the new id wins over the old one.
Json WithRenamedItems(const Json& json, std::initializer_list<const char*> keyed,
                      std::initializer_list<const char*> named) {
    Json renamed = json;
    if (!renamed.is_object()) return renamed;
    for (const auto& [from, to] : kRenamedItems) {
        for (const char* member : keyed) {
            const auto map = renamed.find(member);
            if (map == renamed.end() || !map->is_object() || !map->contains(from)) continue;
            if (!map->contains(to)) (*map)[std::string(to)] = (*map)[std::string(from)];
            // The old key goes in either case. {"Item_Headgear_Propeller": 1} becomes
            // {"Item_Headgear_PropellerZabu": 1}; had the new id been there with 2, it would stay
            // 2.
            map->erase(std::string(from));
        }
        for (const char* member : named) {
            const auto value = renamed.find(member);
            if (value != renamed.end() && value->is_string() && value->get_ref<const std::string&>() == from) {
                *value = std::string(to);
            }
        }
    }
    return renamed;
}

}  // namespace SaveFormat

Json GameData::WriteJson() const {
    return SaveFormat::Write(*this);
}
void GameData::ReadJson(const Json& json) {
    SaveFormat::Read(SaveFormat::WithRenamedItems(json, {"gameData", "shopItemData"}, {}), *this);
}
Json UserSettings::WriteJson() const {
    return SaveFormat::Write(*this);
}
void UserSettings::ReadJson(const Json& json) {
    // Only the members named here are looked at, so renaming a glide or costume item also means
    // adding its member.
    SaveFormat::Read(SaveFormat::WithRenamedItems(json, {}, {"playerHeadCustomizationId"}), *this);
}

std::string JsonDataUtility::ToJson(const SaveDataContainer& container) {
    return PrintJson(container.WriteJson());
}

std::string JsonDataUtility::ToPrettyJson(const SaveDataContainer& container) {
    return PrintJson(container.WriteJson(), 2);
}

void JsonDataUtility::FromJson(std::string_view json, SaveDataContainer& container) {
    const Json parsed = ParseJson(json);
    // `Read` alone would accept null as a record without members, so the text "null" is turned
    // away here, before the container is touched.
    JsonConverters::Expect(parsed.is_object(), parsed, "an object");
    container.ReadJson(parsed);
}
