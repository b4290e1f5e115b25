#include "platform/sdl/SdlAudioDevice.h"

#include "platform/audio/SoundSynth.h"

namespace g51 {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = SoundSynth::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = nullptr;  // queued from the main thread
  SDL_AudioDeviceID dev = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (dev == 0) {
    if (error) *error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice(dev, have.freq));
  SDL_PauseAudioDevice(dev, 0);
  return d;
}

SdlAudioDevice::SdlAudioDevice(SDL_AudioDeviceID device, int rate) : device_(device), mixer_(rate) {
  // Clips are made at the device's rate so playback at pitch 1 needs no resampling.
  for (AudioClip& c : SoundSynth::all(rate)) mixer_.addClip(std::move(c));
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::sync() {
  mixer_.sync();
  const size_t frameBytes = 2 * sizeof(float);
  const size_t target = static_cast<size_t>(kQueueAheadSeconds * mixer_.outputRate());
  const size_t queued = SDL_GetQueuedAudioSize(device_) / frameBytes;
  if (queued >= target) return;
  const size_t frames = target - queued;
  scratch_.resize(frames * 2);
  mixer_.mix(scratch_.data(), frames);
  SDL_QueueAudio(device_, scratch_.data(), static_cast<Uint32>(frames * frameBytes));
}

void SdlAudioDevice::setPaused(bool paused) {
  mixer_.setPaused(paused);
  // Drop what is queued so nothing plays on after the app has gone to the background.
  if (paused) SDL_ClearQueuedAudio(device_);
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

}  // namespace g51
