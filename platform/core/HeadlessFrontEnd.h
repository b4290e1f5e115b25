#pragma once
// The runtime with no window: each frame is the runtime's frame and nothing is drawn (tests,
// benchmarks, headless scripts).
#include "platform/core/FrontEnd.h"

namespace g51 {

class HeadlessFrontEnd final : public FrontEnd {
 public:
  explicit HeadlessFrontEnd(Runtime& runtime) : rt_(runtime) {}

  Runtime& runtime() override { return rt_; }
  void stepFrame(float dt) override;
  /// Always false: there is no picture to write.
  bool screenshot(const std::string& path, std::string& error) override;

 private:
  Runtime& rt_;
};

}  // namespace g51
