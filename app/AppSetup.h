#pragma once
// Builds a Runtime for the app, the tests and the benchmarks alike: the preference store,
// physics, advertising, bindings and every scene, with the start scene loaded.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/audio/AudioMixer.h"

namespace g51 {

class Runtime;
class AudioMixer;

struct AppSetupError {
  int exitStatus;
  std::string message;
};

/// Throws AppSetupError (exit status 2) for an unusable store location or an unknown scene.
std::unique_ptr<Runtime> createRuntime(const CommandLine& options, std::unique_ptr<AudioMixer> audio = nullptr);

}  // namespace g51
