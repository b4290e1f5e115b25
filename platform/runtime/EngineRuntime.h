#pragma once
// The runtime with every engine service: the composition root of the engine. It sits above
// core, ui and audio, so that core's Runtime never includes the floors that build on it; it
// makes the UI event system and takes the mixer (the recording null mixer when none is given).
#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"

namespace g51 {

class EngineRuntime : public Runtime {
 public:
  /// `prefs` null gives an in-memory store; `audio` null the recording null mixer.
  explicit EngineRuntime(std::unique_ptr<PrefStore> prefs = nullptr,
                         std::unique_ptr<AudioMixer> audio = nullptr);
};

}  // namespace g51
