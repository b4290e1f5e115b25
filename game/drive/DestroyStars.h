#pragma once
// A star on the course. Its number is its identity and its key in the store: once collected
// the key reads 1, and the star removes itself at every later scene start. The course's
// numbered stars are "1" to "51"; others add to the wallet without counting as numbered.
#include <string>

#include "platform/core/Component.h"

namespace g51 {

class Bindings;

class DestroyStars : public Component {
 public:
  static constexpr const char* kClassName = "DestroyStars";
  const char* className() const override { return kClassName; }
  std::unique_ptr<Component> clone() const override { return std::make_unique<DestroyStars>(*this); }
  bool wantsFrameHooks() const override { return false; }  ///< one per star; no per-frame work
  static void registerBindings(Bindings& b);

  std::string carnum;  ///< decimal integer text; "1" to "51" for the numbered stars

  /// Records this star as collected; a numbered star also lowers "leftstars". Called by the
  /// pickup (MobileInputGet). Text StarNumber does not read as 1..51 counts as a bonus star.
  void setnum();

  void onStart() override;
};

}  // namespace g51
