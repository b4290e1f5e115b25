// The engine note in the game scene: heard from the car being driven, whatever the music
// setting says.
#include <gtest/gtest.h>

#include "app/AppSetup.h"
#include "game/drive/MobileInputGet.h"
#include "platform/arcade/EngineSound.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51 {
namespace {

// Presses a button by object name. The second argument of `find` lets it reach objects that are
// switched off, and a failed assertion leaves only this helper, so the calling test carries on.
void click(Runtime& rt, const char* name) {
  SceneObject* o = rt.scene().find(name, true);
  ASSERT_NE(o, nullptr) << name;
  ASSERT_NE(o->getComponent<Button>(), nullptr) << name;
  o->getComponent<Button>()->click();
}

TEST(GameEngineSound, TheDrivenCarIsHeardWithTheMusicOff) {
  CommandLine cl;
  cl.prefsPath = ":memory:";
  auto rt = createRuntime(cl);
  // An unchecked downcast: it holds only while a runtime made this way owns a NullAudioMixer,
  // whose play counts the test reads.
  auto& mixer = static_cast<NullAudioMixer&>(rt->audio());
  rt->frame(1.0f / 60);
  click(*rt, "Settingsbutt1");  // music off
  ASSERT_EQ(rt->prefs().read("Sound"), 1);
  // Ten frames give a garage car's engine the chance to start, so a count of 0 means something.
  for (int i = 0; i < 10; ++i) rt->frame(1.0f / 60);
  EXPECT_EQ(mixer.playCount("engine"), 0) << "the garage's cars are only for show";

  click(*rt, "butts0");
  for (int i = 0; i < 10; ++i) rt->frame(1.0f / 60);
  SceneObject* car = rt->scene().findWithTag("Player");
  ASSERT_NE(car, nullptr);
  auto* sound = car->getComponent<EngineSound>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->source, nullptr);
  // Exactly one after ten frames: the note was started once and kept running, not restarted each
  // frame.
  EXPECT_EQ(mixer.playCount("engine"), 1);
  EXPECT_TRUE(sound->source->isPlaying());
  EXPECT_FALSE(sound->source->mute);
  EXPECT_GT(sound->source->volume, 0.0f);
  // The pickup chime keeps a source of its own.
  auto* bridge = car->getComponent<MobileInputGet>();
  ASSERT_NE(bridge, nullptr);
  ASSERT_NE(bridge->audios, nullptr);
  EXPECT_EQ(bridge->audios->clip, "pickup");
}

}  // namespace
}  // namespace g51
