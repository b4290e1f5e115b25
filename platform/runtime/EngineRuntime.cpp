/*
 * Hands the store to the base runtime, then installs a mixer and an event system bound to this
 * runtime.
 */
#include "platform/runtime/EngineRuntime.h"

#include "platform/ui/EventSystem.h"

namespace g51 {

EngineRuntime::EngineRuntime(std::unique_ptr<PrefStore> prefs, std::unique_ptr<AudioMixer> audio)
    : Runtime(std::move(prefs)) {
  installAudio(audio ? std::move(audio) : std::make_unique<NullAudioMixer>());
  installEvents(std::make_unique<EventSystem>(*this));
}

}  // namespace g51
