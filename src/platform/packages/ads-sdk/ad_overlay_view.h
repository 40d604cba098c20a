// Draws the simulated network's ads in the window with UI widgets: a persistent canvas on
// top of the game's own, holding the banners and the medium rectangle at their positions,
// the full-screen ad with its countdown and close button, the consent question and the
// mediation debugger. It mirrors Sdk::overlay() each frame and hands the player's clicks
// back to the SDK.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace ui {
class Text;
class Image;
}  // namespace ui

namespace ads {

class Sdk;

class AdOverlay : public engine::Component {
  HW_COMPONENT(AdOverlay)
 public:
  static constexpr int kSortingOrder = 1000;  // above every canvas of the game
  static constexpr int kMaxViews = 8;         // banners and medium rectangles drawn at once

  void awake() override;
  void update() override;

  // Bound to the overlay's own buttons.
  void CloseAd();
  void ClickAd();
  void ClickView(std::string adUnitId);
  void ConsentYes();
  void ConsentNo();
  void CloseDebugger();

  // Makes the overlay's object in the engine's persistent scene.
  static AdOverlay* create(engine::Engine& engine);

 private:
  struct ViewSlot {
    engine::GameObject* object = nullptr;
    ui::Image* frame = nullptr;
    ui::Image* creative = nullptr;
    ui::Text* label = nullptr;
  };

  void build();
  Sdk* sdk() const;

  std::vector<ViewSlot> views_;
  engine::GameObject* fullscreen_ = nullptr;
  ui::Text* fullTitle_ = nullptr;
  ui::Text* fullInfo_ = nullptr;
  ui::Text* closeLabel_ = nullptr;
  engine::GameObject* consent_ = nullptr;
  engine::GameObject* debugger_ = nullptr;
  ui::Text* debuggerText_ = nullptr;
};

}  // namespace ads
