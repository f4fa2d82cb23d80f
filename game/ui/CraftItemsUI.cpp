// CraftItemsUI: the crafting page's points line.
#include "game/ui/CraftItemsUI.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/core/Controller.h"

namespace wk {
namespace {

std::string GroupedNumber(int value) {
    // The value is widened before the sign is changed, because the lowest int has no positive
    // counterpart in int.
    const std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains. For 1234567, n is 7, so
        // commas come before i = 1 and i = 4, giving 1,234,567; the i > 0 test prevents a leading
        // comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return value < 0 ? "-" + out : out;
}

}  // namespace

void CraftItemsUI::UpdateUI() {
    if (Text* t = totalAdventurePointsText.get()) t->SetText(GroupedNumber(Controller::GetCurrency()));
}

}  // namespace wk
