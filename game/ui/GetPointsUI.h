// GetPointsUI: the menu page that earns points: a rewarded video (asked for through the
// advert service, paid only when the service reports the video finished under the name
// "CallBack") and the point packs of the store (a "Please Wait..." box the player cannot
// close stays up until the store answers).
#pragma once

#include <string>

#include "engine/scene/Object.h"
#include "game/content/Strings.h"
#include "game/ui/BaseUIPanel.h"

namespace wk {

class MenuUI;
class Text;

class GetPointsUI : public BaseUIPanel {
public:
    static constexpr const char* kRewardCallbackName = "CallBack";
    // Texts (the strings table's [points]).
    static const std::string& WatchQuestion() { return Strings::Get("points.WatchQuestion"); }
    static const std::string& PleaseWaitText() { return Strings::Get("points.PleaseWait"); }

    Ref<MenuUI> menuUI;
    Ref<Text> adventurePointsText;
    Ref<Text> freeVideoBonusPointsText;
    Ref<Text> inApp1PriceText;
    Ref<Text> inApp2PriceText;
    Ref<Text> inApp3PriceText;
    Ref<Text> inAppSpecialPriceText;

    void UpdateUI();
    void OnShowRewardedVideoPressed();
    void OnPurchaseInApp1() { Purchase("PACK_1"); }
    void OnPurchaseInApp2() { Purchase("PACK_2"); }
    void OnPurchaseInApp3() { Purchase("PACK_3"); }
    void OnPurchaseInAppSpecial() { Purchase("VALUE_PACK"); }
    // The reward of a finished video.
    void RewardedVideoComplete();

    static std::string BonusText(int points);
    static std::string CompletionText(int points);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Purchase(const char* productId);
    bool registered_ = false;
};

}  // namespace wk
