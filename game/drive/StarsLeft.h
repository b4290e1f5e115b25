#pragma once
// The label counting the numbered stars still on the course. It gives "leftstars" its
// starting count on the very first run, and after each frame's updates redraws itself when
// the count has changed, so a pickup never has to call it.
#include <cstdint>

#include "platform/core/Component.h"

namespace g51 {

class Text;

class StarsLeft : public Component {
 public:
  static constexpr const char* kClassName = "StarsLeft";
  const char* className() const override { return kClassName; }

  Text* mytext = nullptr;  ///< shows "leftstars"
 private:
  int32_t myin = 0;        ///< the count last written to the label
 public:
  void onStart() override;
  void onLateUpdate() override;
};

}  // namespace g51
