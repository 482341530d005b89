/*
 * Runs the closing page of a run: it counts up the numbers, shows a record and picks one sub-page
 * to match what was won. Control passes from Initialize() to Show(), which resets the view and
 * picks the sub-page, then to OnTransitionInComplete(), which plays the entrance and lights the
 * buttons. Sub-pages sit in a map keyed by their type, and ShowResultPage() hands the chosen one
 * its reward before setting it up. Input that leaves the page restarts the game first and opens
 * the next screen afterwards. The flag isFirstShow keeps the entrance to one showing per
 * Initialize().
 */
#include "metagame/screens/UIGameOverResult.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Texture.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/shop/ShopManager.h"
#include "metagame/shop/StagingArea.h"
#include "metagame/shop/screens/UIShop.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "services/FriendsManager.h"
#include "services/GameServicesFeatures.h"
#include "services/SocialFeatures.h"
#include "services/SystemLinks.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIPopup.h"
#include "ui/framework/UISpriteDatabase.h"
#include "ui/menus/UIMainMenu.h"
#include "ui/menus/UISettings.h"

REGISTER(UIGameOverResultPage);
REGISTER(UIGameOverResultPageSocialShare);
REGISTER(UIGameOverResultPageShopUnlock);
REGISTER(UIGameOverResultPageChampionUnlock);
REGISTER(UIGameOverResultPagePetShopHint);
REGISTER(UIGameOverResultPageShopUpsell);
REGISTER(UIGameOverResult);

using namespace UIGameOverExtensions;

// Declarations are enough here, because GoOnTo() only takes typeid of pointers to these classes.
// Taking typeid of the classes themselves would need their full definitions.
class UIShop3D;
class UIQuickChange;
class UIChampionOverview;

namespace {

constexpr int kRatingGift = 500;  ///< Bananas for being asked to rate the game.
constexpr float kFadeIn = 0.35f;

/// At most a second, and a tenth of a second for each unit below ten.
float CountDuration(int64_t to) {
    // The absolute value keeps a negative target from giving a negative duration. A count of 4
    // runs for 0.4 s, 10 and 2500 both run for 1 s, and 0 takes no time.
    return std::min(float(std::llabs(to)) * 0.1f, 1.0f);
}

// Null while there is no shop, so callers have to test the result. The shop keeps ownership of the
// config.
ShopConfig* shopConfig() {
    return Game::shop ? Game::shop->shopConfig.get() : nullptr;
}

// The common first half of leaving the result page. Callers open the shop or a menu only after
// this returns, so anything they still read from their own page must outlast the restart.
void RestartInto(UIGameOver& gameOver) {
    gameOver.LeaveForNextRun();
    Game::Restart(true);
}

/// Into the shop at that item, or at its front when there is none.
void GoToShopAt(const ShopItem* item) {
    if (item) return UI::menu->GoToShop(item->shopItemId);
    UI::menu->GoToShop();
}

/// Into the shop, the wardrobe or the champion screens where the game has them, and else back to the main menu.
void GoOnTo(InputAction inputAction) {
    // Looks a panel up by its pointer type, so that a screen the game lacks is detected before
    // going to it.
    const auto has = [](const std::type_info& pointerType) { return UI::TryGetPanel(pointerType) != nullptr; };
    switch (inputAction) {
        case InputAction::InGame_Shop:
            if (has(typeid(UIShop3D*))) return UI::menu->GoToShop();
            break;
        case InputAction::InGame_QuickChange:
            if (has(typeid(UIQuickChange*))) return UI::menu->GoToQuickChange();
            break;
        case InputAction::InGame_Champion:
            if (has(typeid(UIChampionOverview*))) return UI::menu->GoToChampionOverview();
            break;
        default: break;
    }
    // Reached by a plain restart through the default case, and by any case above whose panel was
    // not found.
    UI::menu->GoTo<UIMainMenu>(true, true);
}

}  // namespace

void UIGameOverResultPage::OnCreate() {
    // Content may name a group of its own; this only fills the gap. The result can still be null,
    // which is why SetVisible() tests it.
    if (!canvasGroup) canvasGroup = GetComponent<Group>();
}

void UIGameOverResultPage::SetVisible(bool visible, bool /*instant*/) {
    // The result page only ever switches its sub-pages at once.
    isVisible = visible;
    object().SetActive(visible);
    if (canvasGroup) canvasGroup->alpha = visible ? 1 : 0;
}

// The base call comes first, so the page is switched on or off even when no picture can be made.
// Rendering happens only when the page is being shown.
void UIGameOverResultPageSocialShare::SetVisible(bool visible, bool instant) {
    UIGameOverResultPage::SetVisible(visible, instant);
    StagingAreaManager* staging = Game::stagingAreaManager;
    StagingAreaRenderer* renderer = staging ? staging->stagingRenderer.get() : nullptr;
    if (!visible || !renderer || !Game::info || !Game::scene) return;
    // The scene must be set up with the record distance and the current scene before the picture
    // is generated from it.
    staging->ConfigureNewRecord(Game::info->distanceTraveledRecord(), Game::scene->currentSceneId, true);
    // Without a picture the image keeps the sprite it had.
    if (const Bitmap* picture = renderer->GenerateSharableImage()) {
        upsellImage->sprite = std::make_shared<Sprite>(Resource<Texture>(std::make_shared<Texture>(*picture)));
    }
}

// Needs missionReward to be set beforehand, which ShowResultPage() does. The item is cleared
// first, so that each early return leaves null and the button then opens the front of the shop
// instead of a pet from an earlier run.
void UIGameOverResultPagePetShopHint::Initialize() {
    shopItem = nullptr;
    ShopConfig* config = shopConfig();
    if (!config || !missionReward) return;
    const std::string id = missionReward->gameDataId;
    // The reward names a piece of game data, not a shop item, so the search goes through the
    // payouts for an item that delivers that id.
    ShopItem* pet = config->FindShopItem([&id](const ShopItem& item) {
        return std::ranges::any_of(item.payouts,
                                   [&id](const ShopItem::Payout& payout) { return payout.gameDataId == id; });
    });
    if (!pet) return;
    // The item found may already be bought while others of its group are not, so the hint moves on
    // to the first one still for sale.
    ShopItem* first = pet->FindFirstGroupItem([](const ShopItem& item) { return !item.isPurchased(); });
    // A group that is bought up hands back a bought item, which is no hint at all.
    if (!first || first->isPurchased()) return;
    shopItem = first;
    if (imageShopIcon) imageShopIcon->sprite = shopItem->icon;
    if (textShopItemTitle) textShopItemTitle->SetText(shopItem->localizedTitle());
}

// Handles only the shop action. The restart comes before the shop opens, and shopItem may be null
// here, which GoToShopAt() turns into the shop's front.
void UIGameOverResultPagePetShopHint::OnInputAction(InputAction inputAction) {
    if (inputAction != InputAction::InGame_Shop) return;
    UI::PlayClickSoundEffect();
    if (auto* gameOver = UI::TryGetPanel<UIGameOver>()) RestartInto(*gameOver);
    GoToShopAt(shopItem);
}

// Tries its sources in a fixed order: an item with a won coupon, the treasure map once, a random
// affordable item, a set list for players with few missions, and last any item for sale. It is not
// a pure query: it may save user settings and fill predeterminedItems, so call it once per game
// over.
ShopItem* UIGameOverResultPageShopUpsell::PickItem() {
    ShopConfig* config = shopConfig();
    if (!config) return nullptr;
    if (missionReward) {
        const std::string id = missionReward->gameDataId;
        // A matching coupon ends the search at once, ahead of the treasure map and of every random
        // choice.
        if (ShopItem* item = config->FindShopItem([&id](const ShopItem& each) { return each.HasCoupon(id); })) {
            return item;
        }
    }
    // Offered while the saved counter is 0 or less. The counter is raised and saved before
    // returning, so the next call goes past this step, even after the game has been closed.
    if (ShopItem* map = config->GetShopItemWithPayout("Unlock_TreasureMap");
        map && map->canPurchase() && Game::save && Game::save->userSettings.showedTreasureMapUpsell <= 0) {
        ++Game::save->userSettings.showedTreasureMapUpsell;
        Game::save->SaveUserSettings();
        return map;
    }
    // Affordable is a subset of candidates: debug, hidden and unpurchasable items enter neither
    // list, and an item too dear for now enters only the first.
    std::vector<ShopItem*> candidates, affordable;
    for (ShopItem& item : config->shopItems) {
        if (item.isDebug() || item.isHidden() || !item.canPurchase()) continue;
        candidates.push_back(&item);
        if (item.canMakePayment()) affordable.push_back(&item);
    }
    // At this point shopItem still holds the previous offer, because Initialize() overwrites it
    // only after this returns. Passing it in lets the draw avoid a repeat, and the minimum of
    // three leaves at least two others to draw from.
    if (affordable.size() >= 3) return Tavrin::ListExtensions::GetRandom(affordable, shopItem);
    const StatsManager* stats = Game::stats;
    // Reached with fewer than three affordable items. Up to and including ten completed missions
    // the set list is used; from the eleventh, or without stats, the draw is from all candidates.
    if (stats && stats->GetStatCount(StatId::Mission_Completed) <= 10) {
        // Filled and shuffled once, then kept for the life of this page. Shuffling again on each
        // call would break the walk through the list that the run count makes below.
        if (predeterminedItems.empty()) {
            for (const char* id : {"shopID_upgrade_dash_1", "shopID_upgrade_totem_1", "shopID_item_hatpin_liana_1",
                                   "shopID_upgrade_glide_1", "shopID_item_headgear_cap"}) {
                // Should an id give null, the null stays in the list, and Initialize() replaces it
                // with its fallback when its turn comes.
                predeterminedItems.push_back(config->GetShopItemById(id));
            }
            // A Fisher-Yates shuffle from the back: each place i swaps with a random place from 0
            // to i. The bound i + 1 has to be exclusive, or the index could pass the part not yet
            // settled. The five ids above keep size() - 1 from wrapping below zero.
            for (size_t i = predeterminedItems.size() - 1; i > 0; --i) {
                std::swap(predeterminedItems[i], predeterminedItems[size_t(Random::Range(0, int(i) + 1))]);
            }
        }
        // A negative count would turn into a huge index once cast to size_t, hence the floor of 0.
        // With five items, 7 completed runs give index 2 and 8 give index 3, so successive runs go
        // round the list.
        const int runs = std::max(0, stats->GetStatCount(StatId::Run_Completed));
        return predeterminedItems[size_t(runs) % predeterminedItems.size()];
    }
    return Tavrin::ListExtensions::GetRandom(candidates);
}

// The revive heart stands in whenever PickItem() comes back with nothing. Without a shop config
// the item stays null, the card is not filled, and the button leads to the shop's front.
void UIGameOverResultPageShopUpsell::Initialize() {
    shopItem = PickItem();
    if (!shopItem && shopConfig()) shopItem = shopConfig()->GetShopItemById("shopID_revive_heart");
}

// Relies on Initialize() having chosen the item. The card is filled on showing only, after the
// base has switched the object on.
void UIGameOverResultPageShopUpsell::SetVisible(bool visible, bool instant) {
    UIGameOverResultPage::SetVisible(visible, instant);
    if (!visible || !shopItem) return;
    ShowShopItem(*shopItem);
}

void UIGameOverResultPageShopUpsell::OnInputAction(InputAction inputAction) {
    if (inputAction != InputAction::InGame_Shop) return;
    UI::PlayClickSoundEffect();
    // The restart comes first and the shop opens on top of it; shopItem is a member, so it is
    // still at hand for the next line.
    if (auto* gameOver = UI::TryGetPanel<UIGameOver>()) RestartInto(*gameOver);
    GoToShopAt(shopItem);
    Analytics::Send(Analytics::EventType::Visit_Shop_Upsell);
}

void UIGameOverResult::OnCreate() {
    UIPanel::OnCreate();
    // The search includes inactive parents, since the game over screen may be switched off while
    // this panel is created.
    if (!gameOverPanel) gameOverPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
    if (!resultPagesParent) return;
    // Looks at direct children only and files each page under the type it reports itself. If two
    // report the same type, the later child replaces the earlier one in the map.
    for (Object* child : resultPagesParent->object().children()) {
        if (auto* page = child->GetComponent<UIGameOverResultPage>()) resultPages[page->resultPageType()] = page;
    }
}

// Prepares for a new game over and has to run before Show(). The view count is raised, never
// reset, because Show() uses its parity to decide when a friend's score may appear.
void UIGameOverResult::Initialize() {
    isFirstShow = true;
    isAskRatingShown = false;
    currentResultPage = ResultPageType::None;
    ++viewCount;
}

// Show() hides and the entrance reveals through this same list, so a new button has to be added
// here to take part in both. Entries can be null.
std::vector<UIPanelTransitionGeneric*> UIGameOverResult::buttons() const {
    return {buttonQuickChangeLocked, buttonQuickChangeUnlocked, buttonShopLocked,
            buttonShopUnlocked,      buttonLeaderboards,        buttonShare,
            buttonPlayAgain};
}

void UIGameOverResult::Show(bool instant) {
    UIPanel::Show(instant);
    const GameInfo* info = Game::info;
    const FriendsManager* friends = FriendsManager::instance;
    const bool hasFriendScores = friends && !friends->friendsScores.empty();
    // An own new record wins over a friend's score. Friends appear only at even view counts: with
    // scores at hand and no champion run, view 1 gives None, view 2 gives Friend and view 3 gives
    // None again.
    record = info && info->isNewDistanceRecord                                      ? Record::New
             : viewCount % 2 == 0 && hasFriendScores && !Game::isGameModeChampion() ? Record::Friend
                                                                                    : Record::None;
    // This stays true until the entrance has started. Coming back later, say from the settings,
    // skips the block, so the numbers, buttons and sub-page stay as they were.
    if (isFirstShow) {
        if (newRecordEffects) newRecordEffects->SetActive(false);
        if (newRecordLabel) newRecordLabel->SetActive(false);
        if (textDistanceCaption) {
            textDistanceCaption->SetTerm(Game::isGameModeChampion() ? "GameOver/CHAMPION_SCORE" : "GameOver/DISTANCE");
        }
        const FriendScore* rival = nullptr;
        // Record::Friend was set only with a friends manager and a list that is not empty, so
        // neither the pointer nor the random index needs another test.
        if (record == Record::Friend) {
            const auto& scores = friends->friendsScores;
            rival = scores[size_t(Random::looks.Range(0, int(scores.size())))].get();
        }
        // Without this text the page falls back to the player's own best below, even if a friend
        // was drawn.
        const std::string* friendBest = Localization::Find("Menu/GAMEOVER_RESULT_FRIEND_BEST");
        if (rival && friendBest && textFriendBest) {
            std::string name;
            // Another player's name goes into rich text: it may break lines nowhere and carry no tags.
            for (const char c : rival->GetPlayerName()) {
                if (c == ' ') {
                    name += "<nbsp>";
                } else if (c != '<' && c != '>') {
                    name += c;
                }
            }
            if (textBestRun) textBestRun->object().SetActive(false);
            textFriendBest->object().SetActive(true);
            textFriendBest->SetText(*friendBest + " <line-height=20><size=80%><style=HLR>" + name);
            if (textRecord) {
                textRecord->SetFormatted("{0} m", rival->GetScore());
                textRecord->object().SetActive(true);
            }
        } else {
            // A champion run is measured by score, so the best distance and its caption stay
            // hidden there.
            if (textBestRun) textBestRun->object().SetActive(!Game::isGameModeChampion());
            if (textFriendBest) textFriendBest->object().SetActive(false);
            if (textRecord) {
                textRecord->SetFormatted("{0} m", info ? info->distanceTraveledRecord() : 0);
                textRecord->object().SetActive(!Game::isGameModeChampion());
            }
        }
        // Transparent, not switched off: the entrance fades these labels in from zero.
        for (Label* text : {textDistance.get(), textBananas.get(), textRecord.get()}) {
            if (text) text->color.a = 0;
        }
        for (UIPanelTransitionGeneric* button : buttons()) SetButton(button, false, true);
        if (currentResultPage == ResultPageType::None) TryPickResultPage();
    }
    // Outside the first-show block on purpose: Hide() switches the back button off, so each Show()
    // has to switch it on again.
    gameOverPanel->header()->Show(UIGameOverHeader::HeaderType::Result, false);
    SetButton(gameOverPanel->backButton(), true);
}

// Fades the label in while its number runs up from 0, both starting together. For a target of 3
// the count ends after 0.3 s, just before the 0.35 s fade; for 500 it goes on until 1 s. A null
// label gives an empty handle. The format is moved into the callback, because the tween runs on
// long after this call has returned.
TweenHandle UIGameOverResult::CreateCounterTween(Label* text, int64_t to, std::string format) {
    if (!text) return {};
    return Tweens::Group(text)
        .Join(Tweens::Fade(text, 1, kFadeIn).WithEase(Ease::OutQuad))
        .Join(Tweens::Between(text, int64_t(0), to, CountDuration(to),
                              [text, format = std::move(format)](int64_t value) { text->SetFormatted(format, value); })
                  .WithEase(Ease::OutQuad))
        .Unscaled();
}

void UIGameOverResult::OnTransitionInComplete() {
    UIPanel::OnTransitionInComplete();
    // The entrance belongs to the first showing only. Clearing the flag here also makes later
    // calls of Show() leave the finished page alone.
    if (!isFirstShow) return;
    isFirstShow = false;
    // Each of the two buttons exists in a locked and an unlocked form. One of each pair is
    // activated here, and the closing callback of the entrance relies on that to light only the
    // right one.
    const bool shop = GameDataUtil::isShopUnlocked();
    for (auto [button, active] : {std::pair{buttonQuickChangeLocked.get(), !shop},
                                  {buttonQuickChangeUnlocked.get(), shop},
                                  {buttonShopLocked.get(), !shop},
                                  {buttonShopUnlocked.get(), shop}}) {
        if (button) button->object().SetActive(active);
    }
    const GameInfo* info = Game::info;
    const bool champion = Game::isGameModeChampion();
    const int64_t distance = !info ? 0 : champion ? info->championScore() : info->distanceTraveledTotal();
    // The numbers start at 0 s, 0.2 s and 0.4 s and overlap. With ten or more metres and bananas,
    // the banana count ends last, at 1.2 s, and the appended steps follow after that.
    TweenGroup entrance = Tweens::Group(this);
    entrance.Insert(0, CreateCounterTween(textDistance, distance, champion ? "{0}" : "{0} m"));
    entrance.InsertCallback(0, [] { UI::PlaySound("UI_Mission_Result_Distance"); });
    entrance.Insert(0.2f,
                    CreateCounterTween(textBananas, info ? info->bananasCollected : 0, "<sprite name=Banana> {0}"));
    entrance.InsertCallback(0.2f, [] { UI::PlaySound("UI_Mission_Result_Bananas"); });
    // The record line was hidden for a champion run in Show(), so its fade and sound are left out
    // too.
    if (!champion && textRecord) {
        entrance.Insert(0.4f, Tweens::Fade(textRecord.get(), 1, kFadeIn).WithEase(Ease::OutQuad));
        entrance.InsertCallback(0.4f, [] { UI::PlaySound("UI_Mission_Result_Record"); });
        if (record == Record::New) {
            Object* recordText = &textRecord->object();
            entrance.Append(Tweens::PunchScale(recordText, Vec3(1.2f, 1.2f, 0), 0.35f, 5, 0.35f));
            // Both punches run together. The effects are switched on in OnStart, because code
            // placed directly here would run while the sequence is still being built, before the
            // numbers have counted up.
            entrance.Join(Tweens::PunchRotation(recordText, Vec3(0, 0, 5), 0.35f, 2, 0.35f).OnStart([this] {
                if (newRecordEffects) newRecordEffects->SetActive(true);
                UI::PlaySound("UI_Mission_Result_Record_New");
            }));
            if (newRecordLabel) {
                Object* label = newRecordLabel;
                // The label is still inactive from Show(), so shrinking it now is not seen. It is
                // activated only as its own tween starts and grows from half to full size.
                label->SetLocalScale(Vec3(0.5f));
                entrance.Append(Tweens::Scale(label, Vec3(1), 0.25f).WithEase(Ease::OutBack).OnStart([label] {
                    label->SetActive(true);
                }));
            }
        }
    }
    // Appended last, so the buttons light up once all the numbers and record effects are done.
    // Inactive ones are skipped, which leaves out the unused half of each locked and unlocked
    // pair.
    entrance.AppendCallback([this] {
        for (UIPanelTransitionGeneric* button : buttons()) {
            if (button && button->object().activeSelf()) SetButton(button, true);
        }
        UI::PlaySound("UI_Mission_Result_Buttons");
    });
    entrance.Unscaled();
    _entrance = entrance;
}

void UIGameOverResult::Hide(bool instant) {
    UIPanel::Hide(instant);
    if (!gameOverPanel) return;  // Hidden as the screen is made, before it has been found.
    SetButton(gameOverPanel->backButton(), false, instant);
}

// Picks the sub-page by rank: shop key, champion key, pet, then the upsell with or without a
// coupon. It does nothing once a page is chosen, until Initialize() or ResetResultPage() sets the
// choice back to None.
void UIGameOverResult::TryPickResultPage() {
    if (currentResultPage != ResultPageType::None) return;
    std::vector<std::shared_ptr<MissionReward>> won;
    // What was won is read from the floating reward widgets of the game over panel, so they have
    // to be visible and hold their rewards before this runs.
    for (const Ref<UIFloatingMissionReward>& widget : gameOverPanel->floatingRewards()) {
        if (widget && widget->isVisible() && widget->missionReward) won.push_back(widget->missionReward);
    }
    // Hands back a shared pointer, so the reward lives on in the sub-page even if its widget lets
    // go of it.
    const auto first = [&won](auto&& predicate) -> std::shared_ptr<MissionReward> {
        const auto found = std::ranges::find_if(won, predicate);
        return found == won.end() ? nullptr : *found;
    };
    if (first([](const auto& reward) { return reward->isShopKey(); })) {
        return ShowResultPage(ResultPageType::ShopUnlock, nullptr);
    }
    if (first([](const auto& reward) { return reward->isChampionKey(); })) {
        return ShowResultPage(ResultPageType::ChampionUnlock, nullptr);
    }
    // Stands after the keys, so that a key won in this run gets its page whatever the shop's
    // state, and before the pet and the upsell, which both lead into the shop. A pet won while the
    // shop is locked therefore shows nothing.
    if (!GameDataUtil::isShopUnlocked()) return ShowResultPage(ResultPageType::NothingToShow, nullptr);
    if (auto pet = first([](const auto& reward) { return reward->isPetUnlock(); })) {
        return ShowResultPage(ResultPageType::PetShopHint, pet);
    }
    // With no coupon among the rewards this passes null, and PickItem() then starts with the
    // treasure map.
    ShowResultPage(ResultPageType::ShopUpsell, first([](const auto& reward) { return reward->isCoupon(); }));
}

// Every page is hidden first, so at most one is visible afterwards. The order at the end matters:
// Initialize() reads the reward, and SetVisible() shows what Initialize() chose.
void UIGameOverResult::ShowResultPage(ResultPageType resultPage, std::shared_ptr<MissionReward> reward) {
    for (auto& [type, page] : resultPages) {
        if (page) page->SetVisible(false, true);
    }
    // Set even if no page of this type exists, so that TryPickResultPage() counts the choice as
    // made.
    currentResultPage = resultPage;
    const auto found = resultPages.find(resultPage);
    if (found == resultPages.end() || !found->second) return;
    // Also overwrites with null, so a reward from an earlier run does not linger in this page.
    found->second->missionReward = std::move(reward);
    found->second->Initialize();
    found->second->SetVisible(true, false);
}

// True only when this run's distance equals the record, more than three runs are completed, and
// the saved mark is 3 or less. ShowRatingPopup() sets that mark to 4, which ends the asking.
bool UIGameOverResult::shouldShowRatingPopup() const {
    if (!Game::save || Game::save->userSettings.askedRateGame > 3 || !Game::info || !Game::stats) return false;
    return Game::info->distanceTraveledTotal() == Game::info->distanceTraveledRecord() &&
           Game::stats->GetStatCount(StatId::Run_Completed) > 3;
}

// Shows two popups in a row: the gift, then the question. The caller must have checked Game::save
// and UI::popupGeneric. The mark is saved before anything is shown, so closing the game halfway
// does not bring the question back.
void UIGameOverResult::ShowRatingPopup() {
    Game::save->userSettings.askedRateGame = askRateGame;
    Game::save->SaveUserSettings();
    const GameDataTransaction gift(GameDataId::kBanana, kRatingGift);
    const Resource<Sprite> heart = UI::spriteDatabase() ? UI::spriteDatabase()->GetSprite("Heart") : Resource<Sprite>();
    PopupParams thanks;
    thanks.icon = heart;
    thanks.message = Localization::Format("Menu/RATING_GIVE_BANANAS",
                                          "<style=HLR><size=125%>" + gift.GetFormattedPrice() + "</size></style>");
    thanks.SetButtonLocTerm("Menu/DEFAULT_OKAY");
    thanks.buttonBackResponse = PopupResponse::Accept;
    // Any answer to the first popup leads on to the second. The gift and the icon are captured by
    // value, since this function has returned by then; the page itself is captured by pointer and
    // has to outlive both popups.
    thanks.callback = [this, heart, gift](PopupResponse) {
        PopupParams ask;
        ask.icon = heart;
        ask.SetMessageLocTerm("Menu/RATING_ASK_RATING");
        ask.SetButtonLocTerm("Menu/DEFAULT_YES");
        ask.SetButton2LocTerm("Menu/DEFAULT_NO");
        // Going back from the question counts as a yes, the same as its first button.
        ask.buttonBackResponse = PopupResponse::Accept;
        ask.callback = [this, gift](PopupResponse response) {
            // The bananas are added for either answer. The save is tested again, because this runs
            // long after the first check.
            if (Game::save) Game::save->AddTransaction(gift);
            if (response == PopupResponse::Accept) {
                // The desktop has no review prompt of its own, so a yes always leads to the game's page.
                SystemLinks::OpenStorePage();
                Analytics::Send(Analytics::EventType::ReviewPopupResponseYes);
            } else {
                // Takes up the restart that the popup interrupted. isAskRatingShown is already
                // true, so this second pass does not ask again and goes on to leave the page.
                // After a yes the player stays here instead.
                OnInputAction(InputAction::InGame_Restart);
                Analytics::Send(Analytics::EventType::ReviewPopupResponseNo);
            }
            Analytics::Report<Analytics::CCR_EarnVirtualCurrencyEvent>(gift.gameDataId, gift.amount, "RatingPopup",
                                                                       Analytics::Source::Free);
        };
        UI::popupGeneric->Show(std::move(ask));
        Analytics::Send(Analytics::EventType::ReviewPopupShown);
    };
    UI::popupGeneric->Show(std::move(thanks));
}

// The restart has to come before the next screen. InGame_Restart falls through to the main menu in
// GoOnTo().
void UIGameOverResult::Leave(InputAction inputAction) {
    RestartInto(*gameOverPanel);
    GoOnTo(inputAction);
}

void UIGameOverResult::OnInputAction(InputAction inputAction) {
    if (!isSettled()) return;
    switch (inputAction) {
        case InputAction::InGame_Settings:
            UI::PlayClickSoundEffect();
            // The one way to another screen here without a restart; the run's result stays in
            // place.
            UI::menu->GoTo(UI::settings, false, true);
            return;
        case InputAction::InGame_Restart:
            // The first press of play again may be used up by the rating question. The flag is set
            // before the popup opens, so that the restart coming back from it gets past this test.
            if (!isAskRatingShown && shouldShowRatingPopup() && UI::popupGeneric) {
                isAskRatingShown = true;
                UI::PlayClickSoundEffect();
                ShowRatingPopup();
                return;
            }
            UI::PlaySound("UI_Mission_Result_PlayAgain");
            Leave(inputAction);
            Analytics::Send(Analytics::EventType::level_retry);
            return;
        case InputAction::InGame_Shop:
            UI::PlayClickSoundEffect();
            Leave(inputAction);
            Analytics::Send(Analytics::EventType::Visit_Shop_Results);
            return;
        case InputAction::InGame_QuickChange:
            UI::PlayClickSoundEffect();
            Leave(inputAction);
            Analytics::Send(Analytics::EventType::Visit_Wardrobe_Results);
            return;
        case InputAction::InGame_Champion:
            UI::PlayClickSoundEffect();
            Leave(inputAction);
            Analytics::Send(Analytics::EventType::Visit_Champion_Results);
            return;
        case InputAction::InGame_Leaderboard: {
            UI::PlayClickSoundEffect();
            GameServicesFeatures* services = Game::gameServicesFeatures;
            if (!services) return;
            // A player who is not signed in gets only the sign-in from this press; nothing here
            // opens the leaderboards afterwards, so it takes another press.
            if (services->isSignedIn()) {
                services->ShowAllLeaderboardsUI(GameServicesFeatures::LeaderboardTimeScope::Today);
            } else {
                services->AuthenticateLocalUser();
            }
            return;
        }
        case InputAction::InGame_Share: Share(); return;
        default: return;
    }
}

void UIGameOverResult::Share() {
    // Reported as the button is pressed, before it is known whether there is a picture or a way to
    // share it.
    Analytics::Report<Analytics::SocialShareEvent>();
    StagingAreaManager* staging = Game::stagingAreaManager;
    StagingAreaRenderer* renderer = staging ? staging->stagingRenderer.get() : nullptr;
    // A run that set a record shares its picture; otherwise the last picture made goes, if any.
    if (renderer && record == Record::New && Game::info && Game::scene) {
        staging->ConfigureNewRecord(Game::info->distanceTraveledRecord(), Game::scene->currentSceneId, true);
        // The returned picture is not needed, since the share below takes the renderer's output
        // texture.
        renderer->GenerateSharableImage();
    }
    if (SocialFeatures* social = Game::socialFeatures) {
        // Without a renderer the share sheet is still opened, with a null picture.
        social->ShareViaShareSheet("", "", renderer ? renderer->GetOutputTexture() : nullptr);
    }
}
