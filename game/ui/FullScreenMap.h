// FullScreenMap: the menu's map page. Each time the page opens it lays a copy of every
// live map marker, and an arrow for the player, over a still picture of the world seen
// from above; the copies are a snapshot and stay put while the page is open. Before a game
// has started the picture is shown centred with no icons and no arrow. Closing the page
// removes the copies.
//
// Markers and the arrow are placed by projecting their ground point through
// `fullScreenMapCamera`, the top-down camera the picture was drawn from, so they land
// where their objects stand in the picture.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Camera;
class GameObject;
class Image;
class MiniMapMarker;
struct Bitmap;
class RectTransform;

class FullScreenMap : public Behaviour {
public:
    // Resources path of the icon template (built by RegisterIconTemplate).
    static constexpr const char* kIconTemplate = "UI/MapIcon";
    // Icons whose sprite name holds one of these are drawn over the others: the things to
    // collect and the characters to meet.
    static constexpr std::string_view kTopIcons[] = {"map_green", "book",       "nymph",     "map_orange",
                                                     "map_black", "map_blue",   "map_queen", "map_red",
                                                     "map_ant",   "map_wizard", "map_yellow"};
    static constexpr float kIconScale = 1.25f;
    // Icons that are not on top go just above the picture and the compass (children 0, 1).
    static constexpr int kLowIconIndex = 2;

    Ref<RectTransform> iconsParent;     // icons are placed in this rect; its size is the picture's
    Ref<Camera> fullScreenMapCamera;    // the top-down camera the picture shows
    Ref<RectTransform> playerIconRect;  // the player's arrow
    std::string buttonItemPrefab = kIconTemplate;
    std::vector<Ref<GameObject>> iconItems;  // the icons placed at the last opening
    float originalYPos = 0.0f;
    Ref<Image> mapPicture;  // shows the world's picture (first child of iconsParent)

    // The player's arrow, pointing up: a white head with a dark rim.
    static std::shared_ptr<const Bitmap> ArrowPicture();

    // The icon template: a round dot in the marker's colour with a dark rim, an optional
    // glyph and an (empty) info text. Safe to call again.
    static void RegisterIconTemplate();
    static bool IsTopIcon(std::string_view sprite);
    // Where a world point lands in iconsParent (canvas units from its centre, y down).
    Vec2 MapPosition(const Vec3& world) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceIcon(MiniMapMarker& marker);
    void RemoveIcons();
};

}  // namespace wk
