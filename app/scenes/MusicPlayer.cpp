/*
 * Restarts the assigned source on enable, if that source is itself active.
 */
#include "app/scenes/MusicPlayer.h"

#include "platform/audio/AudioSource.h"

namespace g51 {

void MusicPlayer::onEnable() {
  if (source && !source->destroyed() && source->isActiveAndEnabled()) source->play();
}

}  // namespace g51
