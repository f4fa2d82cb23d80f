// QuestItem: what chests, gems, books and the other magic items share. The player walks
// into the item's trigger (its tag says which kind it is) and calls PickUp: the collider
// goes off so it cannot be taken twice, the item pays and announces itself, spins down
// while the cut-scene camera looks at it for 2 s, and then DestroySelf stores it in the
// progress store, removes its map marker and destroys it. Without a cut-scene camera the
// item is stored and destroyed at once. Once stored, an item is destroyed at every later
// scene load (each kind decides when, see its start-up).
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Camera;
class MiniMapMarker;

class QuestItem : public Behaviour {
public:
    // "所有的物品已经收集，现在你可以制作你的魔法" (every magic ingredient is held).
    static const std::string& AllCollectedText();
    static constexpr int kNotificationBlinks = 20;  // 5 s of blinking
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kSpinDownSeconds = 4.0f;
    static constexpr float kStartSpeed = 20.0f;

    // Spin about the item's own up axis, degrees per second (books, gems, magic items).
    float speed = kStartSpeed;
    // The session's cut-scene camera, taken at pick-up.
    Ref<Camera> cutSceneCamera;

    // The player picks an item up by walking into its trigger; its tag tells the kind.
    static constexpr const char* kTags[] = {"Chest", "Gem", "Book", "OtherMagicItem"};
    static void RegisterPlayerContacts();

    void PickUp();
    void DestroySelf();
    bool IsPickedUp() const { return pickedUp_; }

    // The map marker (none until CreateMarker, or when the item carries no marker look).
    bool HasMarker() const;
    void CreateMarker();
    void RemoveMarker();
    // Marker look, set by the scene: the map's sprite name and colour. An item without a
    // colour (alpha 0) or a sprite has no marker.
    std::string markerGraphic = "map_yellow";
    Vec4 markerColor{1.0f, 0.85f, 0.3f, 1.0f};
    static constexpr float kMarkerSize = 15.0f;

protected:
    void Awake() override { RegisterPlayerContacts(); }
    void Update() override;

    // Per kind: whether it spins, the camera offset, its reward and notice at pick-up,
    // what it stores and what it says when stored.
    virtual bool Spins() const { return true; }
    virtual Vec3 CameraOffset() const { return {0.0f, 1.0f, 0.0f}; }
    virtual void OnPickedUp() = 0;
    virtual void Store() = 0;
    virtual void OnStored() {}
    virtual bool IsStored() const = 0;

    // Shared pieces of the kinds' rules.
    static void Notify(const std::string& text);
    static void PayReward();

private:
    bool pickedUp_ = false;
    Ref<MiniMapMarker> mapItem_;
};

}  // namespace wk
