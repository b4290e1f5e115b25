#pragma once
// A sound as mono float samples in -1..1 at a sample rate.
#include <string>
#include <vector>

namespace g51 {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;  ///< samples per second
  std::vector<float> samples;

  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace g51
