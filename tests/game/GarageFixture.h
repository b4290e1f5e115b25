#pragma once
// A small garage scene for the garage, settings and restart tests: showcase cars, per-car
// panels and buttons, ten settings buttons, the music object, the cover, two drive-start
// buttons that count their clicks, the star label and the showcase camera.
#include <array>
#include <string>
#include <vector>

#include "game/GameBindings.h"
#include "game/garage/ChoseCar.h"
#include "game/garage/IdleCam.h"
#include "game/garage/PerformanceStats.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/TestRuntime.h"

namespace g51::testing {

struct GarageFixture {
  explicit GarageFixture(std::unique_ptr<PrefStore> prefs = nullptr) : rt(std::move(prefs)) {
    registerGameBindings(rt.bindings());
  }

  test::TestRuntime rt;
  int carCount = 4;      ///< length of every car array the scene gives
  float camSpeed = 1.0f; ///< the first drift's speed
  std::array<int, 2> startClicks{};
  int builds = 0;  ///< scene builds so far (each load and reload)

  ChoseCar* garage = nullptr;
  IdleCam* cam = nullptr;
  PerformanceStats* restart = nullptr;
  Text* stars = nullptr;
  SceneObject* camera = nullptr;
  SceneObject* music = nullptr;
  SceneObject* cover = nullptr;
  std::vector<SceneObject*> cars, panels, select, selected, buy, settings;
  std::array<Button*, 2> starts{};

  void load() {
    if (!rt.scenes().has("game")) rt.scenes().add("game", [this](Scene& s) { build(s); });
    rt.loadSceneNow("game");
    rt.frame(0.0f);  // start pass
  }

  void build(Scene& s) {
    ++builds;
    startClicks = {};
    cars.clear(); panels.clear(); select.clear(); selected.clear(); buy.clear(); settings.clear();
    SceneObject& manager = s.createObject("Manager");
    for (int i = 0; i < carCount; ++i) {
      std::string n = std::to_string(i);
      SceneObject& car = s.createObject("Car" + n);
      car.setPosition({10.0f * i, 0.5f, 0});
      car.setActive(false);
      cars.push_back(&car);
      auto make = [&](const std::string& name, std::vector<SceneObject*>& into) {
        SceneObject& o = s.createObject(name + n);
        o.setActive(false);
        into.push_back(&o);
      };
      make("SelectCar", panels);
      make("SelectButt", select);
      make("SelectedButt", selected);
      make("BuyButt", buy);
    }
    for (int i = 0; i < 10; ++i) settings.push_back(&s.createObject("Settingsbutt" + std::to_string(i)));
    music = &s.createObject("music");
    cover = &s.createObject("Blackscreen");
    cover->setActive(false);
    for (int i = 0; i < 2; ++i) {
      SceneObject& b = s.createObject("butts" + std::to_string(i));
      starts[i] = &b.addComponent<Button>();
      starts[i]->onClick.addListener([this, i] { ++startClicks[i]; });
    }
    stars = &s.createObject("StarsText").addComponent<Text>();
    camera = &s.createObject("IdleCamera");

    garage = &manager.addComponent<ChoseCar>();
    garage->AllCars = cars;
    garage->SelectCar = panels;
    garage->SelectButt = select;
    garage->SelectedButt = selected;
    garage->BuyButt = buy;
    garage->Settingsbutt = settings;
    garage->music = music;
    garage->StarsText = stars;
    garage->butts = {starts[0], starts[1]};
    garage->Blackscreen = cover;
    restart = &manager.addComponent<PerformanceStats>();

    cam = &s.createObject("Showcase").addComponent<IdleCam>();
    cam->cams = camera;
    cam->AllCars = cars;
    cam->speed = camSpeed;
  }

  /// Per car: 'D' selected marker only, 'S' select only, 'B' buy only, '-' none, '?' a mix.
  std::string buttons() const {
    std::string out;
    for (size_t i = 0; i < cars.size(); ++i) {
      bool d = selected[i]->activeSelf(), sl = select[i]->activeSelf(), b = buy[i]->activeSelf();
      int shown = d + sl + b;
      out += shown == 0 ? '-' : shown > 1 ? '?' : d ? 'D' : sl ? 'S' : 'B';
    }
    return out;
  }

  /// Index of the only active panel, -1 for none, -2 for several.
  int activePanel() const {
    int found = -1;
    for (size_t i = 0; i < panels.size(); ++i)
      if (panels[i]->activeSelf()) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
  }

  int32_t pref(const char* key) { return rt.prefs().read(key); }
};

}  // namespace g51::testing
