#pragma once
// The game scene with a time trial under way and its clock endless (the frozen time-up
// screen would make frames trivially cheap and end the drive), and a driver going round the
// road through the game's own input: the throttle key and tilt steering, at the bare floor's
// cruising speeds (RoadDriver), pressing RESET CAR when stuck or on its side for two
// seconds, as a player would. The game-frame and car benchmarks both drive it.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSetup.h"
#include "app/scenes/Course.h"
#include "app/scenes/GameContent.h"
#include "bench/BareCourseWorld.h"
#include "game/drive/CheckPoints.h"
#include "platform/arcade/VehicleController.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/math/Vec.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"

namespace g51::bench {

class TrialDriver {
 public:
  static constexpr float kFrame = 1.0f / 60;  // s

  /// `prefsPath` a file, or ":memory:". With `throttleFromStart` the key goes down with the
  /// trial's first frame; otherwise the driver's first decision presses it.
  TrialDriver(const std::string& prefsPath, bool throttleFromStart) {
    CommandLine cl;
    cl.prefsPath = prefsPath;
    rt_ = createRuntime(cl, nullptr, content_);
    rt_->prefs().write("Controle", 1);  // tilt steering, read by the garage at start
    rt_->frame(kFrame);
    rt_->scene().find("butts1")->getComponent<Button>()->click();
    trial_ = rt_->scene().findComponent<CheckPoints>();
    trial_->timein = 1e7f;
    if (throttleFromStart) rt_->input().queueKeyDown(Key::Up);
    throttleHeld_ = throttleFromStart;
    rt_->frame(kFrame);
    car_ = rt_->scene().findWithTag("Player");
    road_ = &content_->course().road.points;
    start_ = car_->position();
    next_ = (nearestRoadPoint(start_) + 2) % road_->size();
  }

  /// The driver's inputs for the next frame (not part of any timing).
  void decide() {
    steer();
    recover();
  }
  void frame() { rt_->frame(kFrame); }

  Runtime& runtime() { return *rt_; }
  const CheckPoints& trial() const { return *trial_; }
  float distanceFromStart() const { return (car_->position() - start_).length(); }
  int resets() const { return resets_; }

 private:
  size_t nearestRoadPoint(const Vec3& p) const {
    size_t best = 0;
    float bestD = 1e30f;
    for (size_t i = 0; i < road_->size(); ++i) {
      const float d = ((*road_)[i] - p).lengthSquared();
      if (d < bestD) bestD = d, best = i;
    }
    return best;
  }
  void recover() {
    const Vec3 p = car_->position();
    const bool slow = (p - lastPosition_).length() < 0.5f * kFrame;
    lastPosition_ = p;
    stuckFrames_ = (slow || car_->up().y < 0.3f) ? stuckFrames_ + 1 : 0;
    if (stuckFrames_ < 120) return;
    stuckFrames_ = 0;
    ++resets_;
    rt_->scene().find("RespawnButt")->getComponent<Button>()->click();
    next_ = (nearestRoadPoint(car_->position()) + 2) % road_->size();
  }
  // Aims at the road a few points ahead, as a player tilting the phone would.
  void steer() {
    const Vec3 pos = car_->position(), fwd = car_->forward();
    for (int guard = 0; guard < 8; ++guard) {
      const Vec3 d = (*road_)[next_] - pos;
      if (d.x * d.x + d.z * d.z > 20 * 20) break;
      next_ = (next_ + 1) % road_->size();
    }
    const Vec3 d = (*road_)[next_] - pos;
    const Vec3 right = Vec3::up().cross(fwd);
    const float bearing = std::atan2(d.dot(right), d.dot(fwd)) * kRadToDeg;
    rt_->input().setAcceleration({std::clamp(bearing / 60.0f, -0.6f, 0.6f), 0, 0});
    const bool bend = std::fabs(bearing) > 35;
    const float speed = car_->getComponent<VehicleController>()->speed();
    const bool wantThrottle = speed <= (bend ? bare::RoadDriver::kBend : bare::RoadDriver::kCruise);
    if (wantThrottle != throttleHeld_) {
      if (wantThrottle) rt_->input().queueKeyDown(Key::Up);
      else rt_->input().queueKeyUp(Key::Up);
      throttleHeld_ = wantThrottle;
    }
  }

  std::shared_ptr<GameContent> content_ = std::make_shared<GameContent>();
  std::unique_ptr<Runtime> rt_;
  CheckPoints* trial_ = nullptr;
  SceneObject* car_ = nullptr;
  const std::vector<Vec3>* road_ = nullptr;
  size_t next_ = 0;
  Vec3 start_, lastPosition_;
  int stuckFrames_ = 0;
  int resets_ = 0;
  bool throttleHeld_ = false;
};

}  // namespace g51::bench
