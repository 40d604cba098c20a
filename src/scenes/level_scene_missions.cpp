// The passenger levels in the level scene: the pick-up's own parking bar and the typewriter
// for the task line on the HUD, the cash effect, every truck's pick-up parts, and the stops,
// final parking places and path cars of the stop levels.
#include "level/target_hint.h"
#include "missions/mission_builder.h"
#include "missions/passenger_count.h"
#include "missions/text_typing.h"
#include "platform/animation/animation.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"
#include "scenes/level_scene_parts.h"

namespace scenes::levelparts {

using engine::GameObject;
namespace palette = ui::palette;

namespace {

constexpr float kTypingSpeed = 0.05f;  // s between two typed characters
constexpr engine::Vec2 kBarSize{300, 14};
constexpr float kFrameWidth = 4;

// The bar's frame and a faint track, so an empty bar shows. Children draw over their parent,
// so the frame lies around the fill, and the track is light enough to let the fill show.
void addBarFrame(GameObject* bar) {
  const float w = kBarSize.x + 2 * kFrameWidth, h = kBarSize.y + 2 * kFrameWidth;
  const float dx = (kBarSize.x + kFrameWidth) / 2, dy = (kBarSize.y + kFrameWidth) / 2;
  ui::panel(bar, {.name = "Track", .size = kBarSize, .color = {1, 1, 1, 0.25f}, .raycastTarget = false});
  for (float side : {-1.0f, 1.0f}) {
    ui::panel(bar, {.name = "Frame Edge", .at = {0, side * dy}, .size = {w, kFrameWidth}, .color = palette::glass,
                    .raycastTarget = false});
    ui::panel(bar, {.name = "Frame Edge", .at = {side * dx, 0}, .size = {kFrameWidth, h}, .color = palette::glass,
                    .raycastTarget = false});
  }
}

// "+1000" under the cash box, growing once per boarding.
GameObject* buildCashEffect(GameObject* hud) {
  ui::Text* text = ui::label(hud, {.name = "Cash Effect", .anchor = ui::kTopLeft, .at = {300, -110},
                                       .size = {160, 44}, .text = "+1000", .fontSize = 30, .bold = true,
                                       .color = palette::accent});
  GameObject* effect = &text->gameObject();
  // Unseen (scale 0) but while its clip plays; a clip that ends puts its start back.
  effect->transform().setLocalScale(engine::Vec3::zero());
  auto* clips = effect->addComponent<animation::Animation>();
  animation::AnimationClip pop{"Pop", 0.8f, false, {}};
  pop.motion.scale = animation::Vec3Track{{0, 0, 0}, {1.3f, 1.3f, 1}};
  clips->clips.push_back(pop);
  clips->clip = "Pop";
  return effect;
}

}  // namespace

void buildMissions(LevelRefs& r, GameObject& levels, GameObject& vehicles, const level::CityContent& city,
                   const missions::MissionContent& content) {
  missions::MissionSceneRefs m;
  // Its own bar: station work hides its bar on every slot exit.
  // Under the signal buttons (their row spans 120..180 from the top).
  auto* bar = ui::panel(r.hud, {.name = "Pickup Bar", .anchor = ui::kTop, .at = {0, -210}, .size = kBarSize,
                                .color = palette::accent, .raycastTarget = false});
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->setFillAmount(0);
  m.pickupBar = &bar->gameObject();
  addBarFrame(m.pickupBar);
  barCaption(m.pickupBar, kParkingCaption);
  r.parkingBars.push_back(bar);
  if (r.hint) r.hint->bars = r.parkingBars;
  auto* count = r.hud->addChild("Passenger Counter")->addComponent<missions::PassengerCount>();
  count->panel = r.passengerBox;
  count->text = r.passengerText;
  m.pickupBar->setActive(false);
  // The typewriter stays outside the objective dialog, so closing the dialog does not stop
  // it; the line it types into is the dialog's, under the task.
  m.typing = r.hud->addChild("Task Typing")->addComponent<missions::TextTyping>();
  m.typing->textSpeed = kTypingSpeed;
  GameObject* box = r.objective ? r.objective->child(0) : nullptr;
  if (box)
    m.typing->text = ui::label(box, {.name = "Task Line", .at = {0, -20}, .size = {620, 40}, .text = "",
                                     .fontSize = 24, .color = palette::accent});
  m.cash = r.cash;
  m.dollar = buildCashEffect(r.hud);
  m.controls = r.vehicleControls;
  m.outcome = r.outcome;
  m.cameras = r.cameras;
  m.control = r.control;
  m.target = r.mapTarget;
  if (r.spawned) m.footprint = level::BayFootprint::of(*r.spawned);
  for (const auto& truck : vehicles.children()) missions::addTruckMissionParts(*truck, m);
  missions::buildMissionLevels(levels, city, content, m);
}

}  // namespace scenes::levelparts
