#pragma once
// The trigger of one checkpoint: reports the player's car to the time trial. Only a collider
// whose object carries the tag "Player" counts, so chase cars and loose props pass freely.
#include "platform/core/Component.h"

namespace g51 {

class CheckPoints;

class points : public Component {
 public:
  static constexpr const char* kClassName = "points";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<points>(*this); }
  bool wantsFrameHooks() const override { return false; }  ///< one per gate; only trigger entries

  static constexpr const char* kPlayerTag = "Player";

  CheckPoints* scriptchk = nullptr;  ///< the time trial it reports to

  void onTriggerEnter(Collider& other) override;
};

}  // namespace g51
