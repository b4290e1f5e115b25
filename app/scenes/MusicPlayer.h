#pragma once
// Plays the music source of its object whenever the object is switched on: the music
// setting shows and hides the whole player object, and music that is switched back on
// must start again, not stay silent until the next scene load.
#include "platform/core/Component.h"

namespace g51 {

class AudioSource;

class MusicPlayer : public Component {
 public:
  static constexpr const char* kClassName = "MusicPlayer";
  const char* className() const override { return kClassName; }

  Ref<AudioSource> source;  ///< the looping music track

  void onEnable() override;
};

}  // namespace g51
