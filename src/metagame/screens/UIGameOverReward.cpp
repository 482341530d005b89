/*
 * Opens the rewards won in a game one after another and pays those still owed. Show starts
 * OpeningSequence, which collects the floating widgets, sorts them, flies each to one spot, picks
 * a slot for its reward and waits for that slot's OpenSequence before it takes the next. The slots
 * share the page's tap wait, tap hint and offer button, and the reward object itself, whose
 * isGiven tells whether it is still owed. An accepted offer comes back as an input action and runs
 * on the burst slot as a second sequence beside the opening.
 */
#include "metagame/screens/UIGameOverReward.h"

#include "data/GameDataId.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AnimatorExtensions.h"
#include "game/Game.h"
#include "game/GameInputManager.h"
#include "metagame/events/EventMissionsInfo.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/screens/UIGameOver.h"
#include "metagame/shop/ShopManager.h"
#include "services/AdmobManager.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIButton.h"
#include "ui/framework/UISpriteChange.h"
#include "ui/framework/UISpriteDatabase.h"

REGISTER(UIGameOverRewardIncreaseRewardButton);
REGISTER(UIGameOverRewardAnimBurst);
REGISTER(UIGameOverRewardAnimSimple);
REGISTER(UIGameOverRewardAnimCoupon);
REGISTER(UIGameOverRewardAnimSpecial);
REGISTER(UIGameOverRewardAnimTrophy);
REGISTER(UIGameOverReward);

using namespace UIGameOverExtensions;

namespace {

// Animator states by name. Each is looked up with HasState before it is played, so an animator may
// lack any of them.
const AnimationName kShow = "Show", kOpen = "Open", kHide = "Hide", kReshuffle = "Reshuffle", kUpgrade = "Upgrade";
constexpr float kHideFade = 1.0f / 12;    ///< Seconds for an opened reward to leave.
constexpr float kUnopenedWait = 1;        ///< Seconds given to a reward that no slot opens.
constexpr float kTapToContinueDelay = 1;  ///< After a reshuffle, before a tap anywhere goes on.
// Runs beside the count, which can be shorter: an amount of 2 counts for 0.2 seconds while the
// label is still fading in.
constexpr float kCounterFadeIn = 0.35f;

Resource<Sprite> UISprite(std::string_view id) {
    return UI::spriteDatabase() ? UI::spriteDatabase()->GetSprite(id) : Resource<Sprite>();
}

/// That an offer for an advert is on screen: the offer in general, then its own kind, if it has one.
void ReportOffer(const MissionReward& reward, std::optional<Analytics::EventType> kind, const char* placement) {
    using Analytics::EventType;
    // The always-coins offer passes no kind, so it sends two events where the double and reshuffle
    // offers send three.
    Analytics::Send(EventType::RewardedVideoPresent, "reward", reward.gameDataId);
    if (kind) Analytics::Send(*kind, "reward", reward.gameDataId);
    Analytics::Send(EventType::rewarded_available, "placement", placement);
}

}  // namespace

void UIGameOverRewardIncreaseRewardButton::Show(ButtonType buttonType, bool instant) {
    if (_transition) _transition->TransitionIn(instant, {});
    const std::pair<Object*, ButtonType> looks[] = {{_lookIncrease, ButtonType::IncreaseReward},
                                                    {_lookAlwaysCoins, ButtonType::AlwaysCoins},
                                                    {_lookDouble, ButtonType::DoubleReward}};
    // Sets every look on each call, so the look of an earlier offer goes off when the type
    // changes.
    for (const auto& [look, type] : looks) {
        if (look) look->SetActive(type == buttonType);
    }
    // Runs after the switch above, so the chosen look is already active when its button is
    // searched for.
    for (const auto& [look, type] : looks) {
        if (look && type == buttonType) activeButton = look->GetComponentInChildren<UIButton>();
    }
}

void UIGameOverRewardIncreaseRewardButton::Hide(bool instant) {
    if (_transition) _transition->TransitionOut(instant, {});
}

void UIGameOverRewardIncreaseRewardButton::PressActiveButton() {
    // Does nothing until a Show has found a button.
    if (activeButton) activeButton->OnClick();
}

void UIGameOverRewardAnim::OnCreate() {
    if (!_canvasGroup) _canvasGroup = GetComponent<Group>();
}

void UIGameOverRewardAnim::TryPlaySoundEffect(const SoundId& sfx) {
    // An id that is empty or holds only spaces and tabs counts as unset and plays nothing.
    if (sfx.find_first_not_of(" \t") != std::string::npos) UI::PlaySound(sfx);
}

void UIGameOverRewardAnim::Initialize(std::shared_ptr<MissionReward> reward) {
    UISpriteChange::RefreshChildren(object(), reward->rewardType);
    isVisible = true;
    if (_imageRewardIcon) _imageRewardIcon->sprite = reward->icon;
    if (_textRewardName) _textRewardName->SetText(reward->localizedName());
    if (_canvasGroup) {
        // A fade still running from the last Hide would go on lowering the alpha set here, and its
        // completion would clear isVisible for the new reward.
        _fade.Kill();
        _canvasGroup->alpha = 1;
    }
}

// An instant hide clears isVisible at once; a faded one keeps it true until the fade has ended.
void UIGameOverRewardAnim::Hide(bool instant) {
    _fade.Kill();
    if (_animator && _animator->HasState(kHide)) _animator->Play(kHide, 0.0f);
    // Without a group there is nothing to fade, so the slot counts as hidden straight away.
    if (instant || !_canvasGroup) {
        isVisible = false;
        if (_canvasGroup) _canvasGroup->alpha = 0;
        return;
    }
    _fade = Tweens::Fade(_canvasGroup.get(), 0, kHideFade).Unscaled().OnComplete([this] { isVisible = false; });
}

Sequence UIGameOverRewardAnim::PlayState(AnimationName state) {
    if (!_animator || !_animator->HasState(state)) co_return;
    // Starts at the beginning of the state, so a slot that opens a second reward plays it in full
    // again.
    _animator->Play(state, 0.0f);
    co_await AnimatorExtensions::WaitWhilePlaying(_animator, state);
}

Sequence UIGameOverRewardAnim::CommonEnding(UIGameOverReward& parent, bool isLastReward) {
    if (isLastReward) co_return;
    co_await parent.WaitForTap();
    // Not awaited: the next widget may set off while this slot is still fading.
    Hide(false);
}

void UIGameOverRewardAnimBurst::Initialize(std::shared_ptr<MissionReward> reward) {
    UIGameOverRewardAnim::Initialize(reward);
    // Kept beyond the opening, because the reshuffle runs after OpenSequence has returned and
    // still needs the reward.
    _reward = std::move(reward);
    _watchVideoButtonVisible = false;
    // The same slot opens every burst capsule in turn, so particles left from the one before are
    // cleared.
    for (const auto* effect : {&_particleBananas, &_particleCoins}) {
        for (const Ref<ParticleEmitter>& system : *effect) {
            if (system) system->StopAndClear();
        }
    }
    if (_textRewardAmount) {
        _textRewardAmount->SetText({});
        // RewardCounter fades the label back in when the count starts.
        _textRewardAmount->color.a = 0;
    }
}

void UIGameOverRewardAnimBurst::PlayOpenSoundEffect() {
    if (!_reward) return;
    if (_reward->gameDataId == GameDataId::kCoin) return UI::PlaySound("UI_Mission_Reward_Capsule_Open_Coins");
    if (_reward->gameDataId == GameDataId::kBanana) return UI::PlaySound("UI_Mission_Reward_Capsule_Open_Bananas");
    TryPlaySoundEffect(_sfxOpen);
}

void UIGameOverRewardAnimBurst::Spawn(const std::vector<Ref<ParticleEmitter>>& effect, int amount) {
    for (const Ref<ParticleEmitter>& system : effect) {
        if (!system) continue;
        // The first burst goes at once, and the rest of the amount spreads over the system's run.
        const int burst = system->burst.empty() ? 0 : system->burst.front().count;
        // For an amount of 50, a first burst of 10 and a run of 2 seconds, the rate is 40 / 2 = 20
        // a second. An amount below the burst would give a negative rate, so it is held at 0 and
        // the burst alone plays. The 0.01 keeps a duration of zero from dividing by zero.
        system->rate = std::max(0.0f, std::ceil(float(amount - burst) / std::max(system->duration, 0.01f)));
        system->Play();
    }
}

// Reached from the animator's event or, if that has not come, from OpenSequence. The flag is set
// before anything else, so the waiting sequence goes on even when no particles match the reward.
void UIGameOverRewardAnimBurst::OnAnimationEvent() {
    _capsuleOpened = true;
    if (!_reward) return;
    if (_reward->gameDataId == GameDataId::kBanana) return Spawn(_particleBananas, _reward->amount);
    if (_reward->gameDataId == GameDataId::kCoin) return Spawn(_particleCoins, _reward->amount);
    Log::Error("unable to handle animation event for: ({0})", _reward->gameDataId);
}

TweenHandle UIGameOverRewardAnimBurst::RewardCounter(std::string gameDataId, int from, int to) {
    Label* text = _textRewardAmount;
    if (!text) return {};
    // A tenth of a second for each unit of the target, at most one second: 5 takes 0.5 seconds, 10
    // or more takes 1. It depends on the target alone, not on the distance from the start value.
    const float duration = std::min(float(std::abs(to)) * 0.1f, 1.0f);
    return Tweens::Group(text)
        .Join(Tweens::Fade(text, 1, kCounterFadeIn).WithEase(Ease::OutQuad))
        .Join(Tweens::Between(text, from, to, duration,
                              [text, id = std::move(gameDataId)](int value) {
                                  text->SetText(GameDataTransaction(id, value).GetFormattedPrice());
                              })
                  .WithEase(Ease::OutQuad))
        .Unscaled();
}

Sequence UIGameOverRewardAnimBurst::OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward,
                                                 bool isLastReward) {
    _parent = &parent;
    UIGameOverRewardIncreaseRewardButton* button = parent.increaseButton();
    PlayShowSoundEffect();
    co_await PlayState(kShow);
    // This offer comes before the tap because it swaps the contents, which has to happen while the
    // capsule is still closed and unpaid.
    if (reward->canUpgradeToAlwaysCoins && button) {
        if (button->iconReward) button->iconReward->sprite = UISprite(GameDataId::kCoin);
        button->Show(UIGameOverRewardIncreaseRewardButton::ButtonType::AlwaysCoins, false);
        _watchVideoButtonVisible = true;
        ReportOffer(*reward, std::nullopt, "UpgradeCapsule");
    }
    parent.SetTapHint(true);
    // UpgradeToAlwaysCoinsCapsuleSequence can run during this wait and change the reward.
    co_await parent.WaitForTap();
    parent.SetTapHint(false);
    if (button) button->Hide(false);
    // Cleared just before the state starts, so that only a burst of this opening can end the wait
    // below.
    _capsuleOpened = false;
    PlayOpenSoundEffect();
    if (_animator && _animator->HasState(kOpen)) {
        _animator->Play(kOpen, 0.0f);
        // Ends at whichever comes first: the event, the animator going away or leaving the state,
        // or the state reaching burstAt, which at 0.35 is 35% of its length.
        co_await WaitUntil([this] {
            return _capsuleOpened || !_animator || !_animator->IsIn(kOpen) ||
                   _animator->currentState().normalizedTime >= burstAt;
        });
    }
    // Covers an animator with no "Open" state and a wait that ended without the event, so the
    // particles still start.
    if (!_capsuleOpened) OnAnimationEvent();
    // The upgrade may have swapped the capsule's contents while it waited.
    co_await RewardCounter(_reward->gameDataId, 0, _reward->amount);
    // Paid once the count has ended and before any further offer, so an accepted offer has only
    // its extra amount to add.
    _reward->TryGiveReward();

    if (isLastReward) {
        using enum UIGameOverRewardIncreaseRewardButton::ButtonType;
        std::optional<UIGameOverRewardIncreaseRewardButton::ButtonType> offer;
        // Doubling goes first: a reward that allows both is offered double and not a reshuffle.
        if (_reward->canDoubleReward) {
            offer = DoubleReward;
        } else if (_reward->canReshuffle()) {
            offer = IncreaseReward;
        }
        if (offer && button) {
            if (button->iconReward) button->iconReward->sprite = UISprite(_reward->gameDataId);
            button->Show(*offer, false);
            // Makes preventTapAnywhereToContinue true while the slot is visible, which
            // OpeningSequence reads when it offers to continue.
            _watchVideoButtonVisible = true;
            const bool isDouble = *offer == DoubleReward;
            ReportOffer(*_reward,
                        isDouble ? Analytics::EventType::RewardedVideoPresentDouble
                                 : Analytics::EventType::RewardedVideoPresentReshuffle,
                        isDouble ? "DoubleCapsule" : "ReshuffleCapsule");
        }
        // Returns without hiding, so the capsule stays on screen for the offer and for the
        // reshuffle that may follow.
        co_return;
    }
    co_await YieldExt::WaitForTap();
    Hide(false);
}

// Serves both the double and the reshuffle offer. Neither replaces the first payment: the extra
// amount is added to it.
Sequence UIGameOverRewardAnimBurst::ReshuffleCapsuleSequence() {
    co_await NextFrame();
    if (!_reward) co_return;
    const int from = _reward->amount;
    // A double keeps the amount, so 20 pays another 20 and counts from 20 to 40. A reshuffle
    // changes it first: if 20 becomes 35, all 35 are paid on top and the label counts from 20 to
    // 55.
    if (!_reward->canDoubleReward) _reward->Reshuffle();
    const int extra = _reward->amount;
    // A dummy reward plays the same animation and count but leaves objectives, analytics and the
    // save untouched.
    if (!_reward->isDummy) {
        if (Game::objectives) {
            if (_reward->gameDataId == GameDataId::kCoin)
                Game::objectives->Progress(ObjectiveEvent::Receive_Coin, extra);
            if (_reward->gameDataId == GameDataId::kBanana) {
                Game::objectives->Progress(ObjectiveEvent::Receive_Banana, extra);
            }
            if (_reward->gameDataId == GameDataId::kHeart) {
                Game::objectives->Progress(ObjectiveEvent::Receive_Heart, extra);
            }
        }
        // Only coins and bananas are reported as earned currency; hearts count towards objectives
        // alone.
        if (_reward->gameDataId == GameDataId::kCoin || _reward->gameDataId == GameDataId::kBanana) {
            Analytics::Report<Analytics::CCR_EarnVirtualCurrencyEvent>(
                _reward->gameDataId, extra, _reward->canDoubleReward ? "DoubleCapsule" : "ReshuffleCapsule",
                Analytics::Source::Ad);
        }
        // Paid on top of the opening, which `isGiven` already records.
        if (Game::save) Game::save->AddTransaction(GameDataTransaction(_reward->gameDataId, extra));
    }
    Log::Info("mission reward reshuffle awarded {0} {1}\nprev: {2} min: {3} max: {4}", extra, _reward->gameDataId, from,
              _reward->amountRandom.min, _reward->amountRandom.max);
    _watchVideoButtonVisible = false;
    PlayOpenSoundEffect();
    if (_animator && _animator->HasState(kReshuffle)) _animator->Play(kReshuffle, 0.0f);
    // Not awaited, so the count runs during the wait below. It takes at most one second, as long
    // as that wait.
    RewardCounter(_reward->gameDataId, from, from + extra);
    if (auto* gameOver = UI::TryGetPanel<UIGameOver>()) {
        co_await WaitRealSeconds(kTapToContinueDelay);
        // Gives back the tap anywhere that was held while the offer stood.
        gameOver->canTapAnywhereToContinue = true;
    }
}

// Runs while OpenSequence waits for the tap. It pays nothing itself: it changes the shared reward,
// and OpenSequence later counts and pays what it then holds.
Sequence UIGameOverRewardAnimBurst::UpgradeToAlwaysCoinsCapsuleSequence() {
    if (!_reward) co_return;
    _reward->UpgradeToAlwaysCoins();
    _watchVideoButtonVisible = false;
    // Initialize took the icon from the old contents, so it is set again after the swap.
    if (_imageRewardIcon) _imageRewardIcon->sprite = _reward->icon;
    PlayShowSoundEffect();
    co_await PlayState(kUpgrade);
}

Sequence UIGameOverRewardAnimSimple::OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward,
                                                  bool isLastReward) {
    // The "Open" state alone decides whether this slot asks for a tap.
    const bool tapToOpen = _animator && _animator->HasState(kOpen);
    // A mission's key, pet or item, and a coupon, come here already paid by the page that won them.
    const bool isOwed = !reward->isGiven;
    // With nothing to open, it is paid before the show animation rather than after it.
    if (!tapToOpen && isOwed) reward->TryGiveReward();
    PlayShowSoundEffect();
    co_await PlayState(kShow);
    if (tapToOpen) {
        parent.SetTapHint(true);
        co_await YieldExt::WaitForTap();
        parent.SetTapHint(false);
        // Uses the answer taken at the start, so a reward that arrived already paid is only shown
        // here.
        if (isOwed) reward->TryGiveReward();
        PlayOpenSoundEffect();
        co_await PlayState(kOpen);
    }
    co_await CommonEnding(parent, isLastReward);
}

void UIGameOverRewardAnimCoupon::Initialize(std::shared_ptr<MissionReward> reward) {
    // Comes first, so the icon and name are set even when the coupon lookup below ends early.
    UIGameOverRewardAnim::Initialize(reward);
    ShopConfig* config = Game::shop ? Game::shop->shopConfig.get() : nullptr;
    const Coupon* coupon = config ? config->GetCoupon(reward->gameDataId) : nullptr;
    const std::vector<ShopItem*> items = reward->couponShopItems();
    // Without a known coupon or an item to use it on, the item icon, discount and description stay
    // as they were.
    if (!coupon || items.empty()) return;
    if (_imageShopItemIcon) _imageShopItemIcon->sprite = items.front()->icon;
    if (_textDiscount) _textDiscount->SetText(coupon->discountTotalFormatted());
    if (const std::string* description = Localization::Find("Menu/GAMEOVER_RESULT_SHOP_DISCOUNT");
        description && _textDescription) {
        // A coupon may list several items, but the first one alone gives the icon and the title in
        // the text.
        _textDescription->SetText(Format(*description, items.front()->localizedTitle()));
    }
}

Sequence UIGameOverRewardAnimSpecial::OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward,
                                                   bool isLastReward) {
    const std::vector<ShopItem*> items = reward->isCoupon() ? reward->couponShopItems() : std::vector<ShopItem*>();
    // A coupon with an item shows the item and its discount, and any other kind of reward shows
    // its own icon. A coupon with no items matches neither branch and changes nothing.
    if (reward->isCoupon() && !items.empty()) {
        ShopItem* item = items.front();
        ShopConfig* config = Game::shop ? Game::shop->shopConfig.get() : nullptr;
        const Coupon* coupon = config ? config->GetCoupon(reward->gameDataId) : nullptr;
        if (_coupon) _coupon->SetActive(true);
        if (_imageRewardIcon) _imageRewardIcon->object().SetActive(false);
        if (_imageShopItemIcon) _imageShopItemIcon->sprite = item->icon;
        if (_textShopItemName) _textShopItemName->SetText(item->localizedTitle());
        if (_textDiscount) {
            // With no coupon in the shop config, the discount comes from the item itself: a total
            // of 30 reads "-30".
            _textDiscount->SetText(coupon ? coupon->discountTotalFormatted()
                                          : Format("-{0}", item->paymentDiscount.total()));
        }
        if (const std::string* description = Localization::Find("Menu/GAMEOVER_RESULT_SHOP_DISCOUNT");
            description && _textDescription) {
            _textDescription->SetText(Format(*description, item->localizedTitle()));
        }
    } else if (!reward->isCoupon()) {
        if (_coupon) _coupon->SetActive(false);
        if (_imageRewardIcon) _imageRewardIcon->object().SetActive(true);
        if (_imageShopItemIcon) _imageShopItemIcon->sprite = reward->icon;
        if (_textDescription) _textDescription->SetText({});
    }
    PlayShowSoundEffect();
    co_await PlayState(kShow);
    // Nothing is paid in this sequence. If the reward is still owed when it returns,
    // OpeningSequence pays it.
    co_await CommonEnding(parent, isLastReward);
}

Sequence UIGameOverRewardAnimTrophy::OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> /*reward*/,
                                                  bool isLastReward) {
    // Icon and title come from the active event, not from the reward, which is why that parameter
    // goes unused.
    const EventMissionsInfo* event = Game::eventMissions ? Game::eventMissions->activeEventInfo() : nullptr;
    // With no active event it ends at once, without sound, animation or tap.
    if (!event) co_return;
    if (_imageIcon) _imageIcon->sprite = event->iconTrophy;
    if (const std::string* description = Localization::Find("Menu/GAMEOVER_RESULT_EVENT_TROPHY");
        description && _textDescription) {
        _textDescription->SetText(Format(*description, event->localizedTitle()));
    }
    PlayShowSoundEffect();
    co_await PlayState(kShow);
    co_await CommonEnding(parent, isLastReward);
}

// Show hides exactly the slots listed here, so a new one must be added both here and in SlotFor.
// Entries may be null, since content must assign only the shop unlock and the capsule burst.
std::vector<UIGameOverRewardAnim*> UIGameOverReward::slots() const {
    return {_animShopUnlock,        _animChampionUnlock, _animPetUnlock,    _animSpecialReward,
            _animCapsuleBurst,      _animCapsuleCoupon,  _animCapsuleHeart, _animNorthPoleTicket,
            _animScepterOfKingPart, _animEventTrophy,    _animReviveHeart,  _animTreasureMapReward};
}

void UIGameOverReward::OnCreate() {
    UIPanel::OnCreate();
    // Used only when content names no panel. Inactive parents are searched too, as the screen may
    // still be off when this page is created.
    if (!gameOverPanel) gameOverPanel = GetComponentInParent<UIGameOver>(Search::IncludeInactive);
    // Every child is switched on once; after that the slots are hidden through their group's
    // alpha.
    for (Object* child : object().children()) child->SetActive(true);
}

void UIGameOverReward::SetTapHint(bool in) {
    SetButton(_tapToContinue, in);
}

void UIGameOverReward::Show(bool instant) {
    UIPanel::Show(instant);
    if (gameOverPanel) gameOverPanel->header()->Show(UIGameOverHeader::HeaderType::Reward, false);
    // The hint, the offer and all slots are put away at once, so nothing from an earlier showing
    // is left when the opening starts.
    SetButton(_tapToContinue, false, true);
    if (_buttonIncreaseReward) _buttonIncreaseReward->Hide(true);
    for (UIGameOverRewardAnim* slot : slots()) {
        if (slot) slot->Hide(true);
    }
    // Two openings at once would take rewards from the same widgets, so an earlier one is stopped
    // first.
    _opening.Stop();
    _opening = StartSequence(OpeningSequence());
}

void UIGameOverReward::Hide(bool instant) {
    UIPanel::Hide(instant);
    if (!gameOverPanel) return;
    // Takes back the offer to continue that the end of OpeningSequence made.
    gameOverPanel->OfferContinue(false, false);
}

Sequence UIGameOverReward::WaitForTap() {
    // Drops a tap made before the wait began, such as one during the show animation, so that it
    // does not open the reward.
    gameOverPanel->hasTappedAnywhere = false;
    co_await WaitUntil([this] { return gameOverPanel->hasTappedAnywhere; });
    // The tap is used up here, so it does not also count for whoever reads the flag next.
    gameOverPanel->hasTappedAnywhere = false;
}

// The first match wins, so the order matters. The result is null when no kind matches or content
// has not assigned the slot; OpeningSequence handles both alike.
UIGameOverRewardAnim* UIGameOverReward::SlotFor(const MissionReward& reward) const {
    const std::string& id = reward.gameDataId;
    if (reward.isShopKey()) return _animShopUnlock;
    if (reward.isChampionKey()) return _animChampionUnlock;
    // Capsules are tested before plain rewards: a revive heart in a capsule goes to the capsule
    // heart slot, one without to the revive heart slot further down.
    if (reward.isRandomCapsule() && reward.isCoupon()) return _animCapsuleCoupon;
    if (reward.isRandomCapsule() && reward.isReviveHeart()) return _animCapsuleHeart;
    // Takes every capsule that holds neither a coupon nor a revive heart.
    if (reward.isRandomCapsule()) return _animCapsuleBurst;
    if (reward.isPetUnlock() || reward.isPetShopUnlock()) return _animPetUnlock;
    if (id == "Special_NorthPoleTicket") return _animNorthPoleTicket;
    if (id == "Special_ScepterOfKingPart") return _animScepterOfKingPart;
    if (GameDataId::Contains(GameDataId::SPECIAL_TREASUREMAP_REWARDS, id)) return _animTreasureMapReward;
    if (reward.isReviveHeart()) return _animReviveHeart;
    if (reward.isEventTrophy()) return _animEventTrophy;
    // The widest special test comes last, so the ticket, sceptre part, treasure map and trophy
    // keep their own slots.
    if (reward.isSpecialReward()) return _animSpecialReward;
    return nullptr;
}

Sequence UIGameOverReward::OpeningSequence() {
    isOpeningRewards = true;
    std::vector<UIFloatingMissionReward*> list;
    // Hidden widgets and those without a reward are passed over. If none is left, the loop below
    // does not run and the page goes straight to the offer to continue.
    for (const Ref<UIFloatingMissionReward>& widget : gameOverPanel->floatingRewards()) {
        if (widget && widget->isVisible() && widget->missionReward) list.push_back(widget);
    }
    std::ranges::stable_sort(list, [](const UIFloatingMissionReward* a, const UIFloatingMissionReward* b) {
        const auto rank = [](const MissionReward& reward) {
            // Ranks run from 0 to 3: keys before the rest, and within each group those that can be
            // reshuffled last. A reshufflable capsule, a shop key and a pet, ranked 3, 0 and 2,
            // open as key, pet, capsule. This matters because only the last reward gets a double
            // or reshuffle offer.
            return ((reward.isShopKey() || reward.isChampionKey()) ? 0 : 2) + (reward.canReshuffle() ? 1 : 0);
        };
        return rank(*a->missionReward) < rank(*b->missionReward);
    });
    // A capsule may end in an offer to watch an advert, so one is made ready while the rewards open.
    const bool hasCapsule = std::ranges::any_of(
        list, [](const UIFloatingMissionReward* each) { return each->missionReward->isRandomCapsule(); });
    if (AdmobManager* ads = Game::ads; ads && hasCapsule && !ads->isAvailableRewardedAd())
        ads->RequestRewardedAd(false);
    // Every widget flies to the place of the shop unlock slot, whichever slot then opens its
    // reward.
    const Vec2 spot = ScreenPositionOf(Frame::Of(_animShopUnlock->object()));
    for (size_t i = 0; i < list.size(); ++i) {
        UIFloatingMissionReward* widget = list[i];
        // A copy of the pointer, not a reference: the widget's own is reset below, and this one
        // keeps the reward alive through the opening.
        const std::shared_ptr<MissionReward> reward = widget->missionReward;
        UI::PlaySound("UI_Mission_Reward_Float");
        co_await widget->MoveToPosition(spot, 0);
        widget->SetVisible(false);
        // The widget is free for the next game over once its reward has been handed on.
        widget->missionReward.reset();
        const bool isLastReward = i + 1 == list.size();
        if (UIGameOverRewardAnim* slot = SlotFor(*reward)) {
            slot->Initialize(reward);
            co_await slot->OpenSequence(*this, reward, isLastReward);
        } else {
            // A reward without a slot gets a pause in place of an opening, and is then paid below.
            co_await WaitRealSeconds(kUnopenedWait);
        }
        // Nothing reaches this page twice, so a reward that the kind in its slot left unpaid is paid here.
        if (!reward->isGiven && reward->canGiveReward()) {
            reward->TryGiveReward();
        }
    }
    // The second argument is false while an advert offer stands on a visible capsule;
    // ReshuffleCapsuleSequence allows the tap later, once that offer has been taken.
    gameOverPanel->OfferContinue(true, !_animCapsuleBurst->preventTapAnywhereToContinue());
    isOpeningRewards = false;
}

void UIGameOverReward::OnInputAction(InputAction inputAction) {
    UIPanel::OnInputAction(inputAction);
    // Presses are ignored while the button moves in or out, so a second press during its exit
    // cannot start another reshuffle and pay again.
    if (!_buttonIncreaseReward || _buttonIncreaseReward->isTransitioning()) return;
    switch (inputAction) {
        // Both the double and the increase offer arrive as this action; ReshuffleCapsuleSequence
        // tells them apart by canDoubleReward.
        case InputAction::Gift_Double:
            _buttonIncreaseReward->Hide(false);
            _increase = StartSequence(_animCapsuleBurst->ReshuffleCapsuleSequence());
            return;
        case InputAction::Gift_AlwaysCoins:
            _buttonIncreaseReward->Hide(false);
            // Held apart from _opening, because the opening is still waiting for its tap and has
            // to go on afterwards.
            _increase = StartSequence(_animCapsuleBurst->UpgradeToAlwaysCoinsCapsuleSequence());
            return;
        default: return;
    }
}
