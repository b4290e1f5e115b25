#pragma once
// Builds a Runtime for the app, the tests and the benchmarks alike: the preference store,
// physics, advertising, bindings and every scene, with the start scene loaded.
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/audio/AudioMixer.h"

namespace g51 {

class AudioMixer;
class GameContent;
class Runtime;

struct AppSetupError {
  int exitStatus;
  std::string message;
};

/// Throws AppSetupError (exit status 2) for an unusable store location, an unknown scene or,
/// when the game scene starts, a course or car file that does not load. The game scene is
/// built from `content` (a new one when null): pass one to share its course and cars.
std::unique_ptr<Runtime> createRuntime(const CommandLine& options, std::unique_ptr<AudioMixer> audio = nullptr,
                                       std::shared_ptr<GameContent> content = nullptr);

}  // namespace g51
