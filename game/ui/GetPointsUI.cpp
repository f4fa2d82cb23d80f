// GetPointsUI: the points page's read-outs, the rewarded video and the point packs.
#include "game/ui/GetPointsUI.h"

#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/services/RewardedVideoService.h"
#include "game/services/StoreService.h"
#include "game/ui/MenuUI.h"
#include "game/core/NumberFormat.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"

namespace wk {

// Fills the points page from the player's balance, the current video bonus and the store's price
// texts, and starts the ways to earn points. A press on the video button leads to the advert
// service, whose completion message, registered in Start, comes back to RewardedVideoComplete;
// that pays the reward and refreshes the page. A purchase only raises the waiting box and hands
// the product id to the store, so no points are added here.
std::string GetPointsUI::BonusText(int points) {
    return Strings::Get("points.BonusPrefix") + std::to_string(points) + Strings::Get("points.BonusSuffix");
}

std::string GetPointsUI::CompletionText(int points) {
    return Strings::Get("points.CompletionPrefix") + std::to_string(points) + Strings::Get("points.CompletionSuffix");
}

void GetPointsUI::Start() {
    // The message may arrive after the page is gone, so the handler holds a Ref and tests it
    // rather than using a raw this.
    RewardedVideoService::RegisterMessageHandler(kRewardCallbackName, this, [self = Ref<GetPointsUI>(this)] {
        if (GetPointsUI* page = self.get()) page->RewardedVideoComplete();
    });
    registered_ = true;
}

void GetPointsUI::OnDestroy() {
    // A page destroyed before Start ran has registered nothing, so there is nothing to remove.
    if (registered_) RewardedVideoService::UnregisterMessageHandler(kRewardCallbackName, this);
}

void GetPointsUI::OnEnable() { UpdateUI(); }

void GetPointsUI::UpdateUI() {
    if (Text* t = adventurePointsText.get()) t->SetText(GroupedNumber(Controller::GetCurrency()));
    if (Text* t = freeVideoBonusPointsText.get()) t->SetText(BonusText(Controller::GetRewardVideoValue()));
    if (Text* t = inApp1PriceText.get()) t->SetText(StoreService::PriceText("PACK_1"));
    if (Text* t = inApp2PriceText.get()) t->SetText(StoreService::PriceText("PACK_2"));
    if (Text* t = inApp3PriceText.get()) t->SetText(StoreService::PriceText("PACK_3"));
    if (Text* t = inAppSpecialPriceText.get()) t->SetText(StoreService::PriceText("VALUE_PACK"));
}

void GetPointsUI::OnShowRewardedVideoPressed() {
    PlayButtonClickSound();
    MenuUI* menu = menuUI.get();
    TwoButtonPopup* ask = menu ? menu->twoButtonPopup.get() : nullptr;
    if (!ask) {
        // Without the question box the press still asks, as Yes would.
        RewardedVideoService::ShowRewardedVideo(kRewardCallbackName);
        return;
    }
    ask->Init(
        WatchQuestion(), [] { RewardedVideoService::ShowRewardedVideo(kRewardCallbackName); }, nullptr);
}

void GetPointsUI::RewardedVideoComplete() {
    // Read once, before UpdateRewardVideoValue below, so that the sum paid and the sum named in
    // the popup are the same.
    const int reward = Controller::GetRewardVideoValue();
    Controller::UpdateCurrency(reward);
    if (MenuUI* menu = menuUI.get()) {
        Ref<MenuUI> keep = menu;
        menu->ShowPopup(
            CompletionText(reward),
            [keep] {
                if (MenuUI* m = keep.get()) m->HidePopup();
            },
            true);
    }
    Controller::UpdateRewardVideoValue();
    // Comes last so that the page shows the new balance and the current bonus.
    UpdateUI();
}

void GetPointsUI::Purchase(const char* productId) {
    PlayButtonClickSound();
    // The box goes up before the store is called, so an answer given during the call finds it
    // already showing.
    if (MenuUI* menu = menuUI.get()) menu->ShowPopup(PleaseWaitText(), nullptr, false);
    StoreService::BuyProduct(productId);
}

}  // namespace wk
