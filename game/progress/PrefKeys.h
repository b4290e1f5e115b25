#pragma once
// Every key the game keeps in the preference store. A key never written reads 0, which is
// also the fresh-install meaning of each one. Besides these, every star keeps a flag under
// the text of its own number (DestroyStars::carnum), 1 once collected.

namespace g51::PrefKeys {

/// Stars in the wallet: collected minus spent. Never negative.
constexpr const char* Stars = "Stars";
/// Index of the car the player drives, 0 to 3.
constexpr const char* SelectedCar = "SelectedCar";
/// Ownership level: every car whose index is at most this is owned, 0 to 3.
constexpr const char* BoughtCar = "boughtCar";
/// Music: 0 on, anything else off.
constexpr const char* Sound = "Sound";
/// Steering: 0 on-screen buttons, anything else tilting the device.
constexpr const char* Controle = "Controle";
/// The drive-start button used last: 0 the first (free drive), anything else the second.
constexpr const char* XControle = "XControle";
/// 1 while a restart is pending: the reloaded scene starts the drive by itself.
constexpr const char* Restarted = "Restarted";
/// 1 once "leftstars" has been given its starting count.
constexpr const char* First = "first";
/// Numbered stars still on the course, 51 down to 0.
constexpr const char* LeftStars = "leftstars";
/// Best number of checkpoints reached in one timed run; never decreases.
constexpr const char* Checkpoints = "checkpoints";

// The driving screen's toggles, each stored as its difference from a fresh install.
/// Automatic gears: 0 on, 1 off (manual shifting).
constexpr const char* ManualGears = "ManualGears";
/// Driving aids: 0 on, 1 off.
constexpr const char* AidsOff = "AidsOff";
/// Stunt mode: 0 off, 1 on.
constexpr const char* StuntMode = "StuntMode";
/// Level camera: 0 off (the camera leans with the car), 1 on.
constexpr const char* LevelCamera = "LevelCamera";

}  // namespace g51::PrefKeys
