#pragma once
// The sound output behind AudioSource components. A backend mixes the sources it is told
// about; the null backend only records what was asked, for tests and headless runs.
#include <string>
#include <vector>

#include "platform/core/AudioOutput.h"

namespace g51 {

class AudioSource;

/// sync() and setPaused() come from AudioOutput, the part the frame loop drives.
class AudioMixer : public AudioOutput {
 public:
  /// Starts `source`'s clip from the beginning (a playing source restarts).
  virtual void play(const AudioSource& source) = 0;
  virtual void stop(const AudioSource& source) = 0;
  /// Master volume 0..1.
  virtual void setMasterVolume(float volume) { (void)volume; }
};

/// Records every play and stop request.
class NullAudioMixer : public AudioMixer {
 public:
  struct Record {
    std::string clip;
    float volume;
    float pitch;
    bool loop;
    bool stop;
  };
  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  const std::vector<Record>& records() const { return records_; }
  int playCount(const std::string& clip) const;

 private:
  std::vector<Record> records_;
};

}  // namespace g51
