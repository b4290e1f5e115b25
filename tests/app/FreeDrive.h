#pragma once
// The game as a player starts a free drive: every car bought, `car` selected, FREE DRIVE
// clicked, one frame run after it. Tests that need the same course as another runtime hand in
// its content; without one the game reads its own.
#include <memory>

#include "app/AppSetup.h"
#include "app/scenes/GameContent.h"
#include "game/progress/PrefKeys.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51::test {

inline std::unique_ptr<Runtime> startFreeDrive(int car, std::shared_ptr<GameContent> content = nullptr,
                                               float frameTime = 1.0f / 60) {
  CommandLine cl;
  cl.prefsPath = ":memory:";
  auto rt = createRuntime(cl, nullptr, std::move(content));
  rt->prefs().write(PrefKeys::BoughtCar, 3);
  rt->prefs().write(PrefKeys::SelectedCar, car);
  rt->frame(frameTime);
  rt->scene().find("butts0")->getComponent<Button>()->click();
  rt->frame(frameTime);
  return rt;
}

}  // namespace g51::test
