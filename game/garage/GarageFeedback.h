#pragma once
// Tells the player in the garage what the buttons will do. Each car's panel says whether the
// car is owned or what it costs; a BUY the wallet cannot pay for looks disabled and, pressed,
// says how many stars are missing; the drive-start buttons name the car they will drive
// (the selected one, whichever car is being browsed). It reads the store every frame and
// redraws only when the wallet, the ownership or the selection changed.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace g51 {

class Bindings;
class Image;
class Text;

class GarageFeedback : public Component {
 public:
  static constexpr const char* kClassName = "GarageFeedback";
  const char* className() const override { return kClassName; }
  static void registerBindings(Bindings& b);

  static constexpr float kMessageSeconds = 2.5f;  ///< how long "N more stars needed" stays

  std::vector<std::string> carNames;   ///< by car index, as the drive buttons name them
  std::vector<Ref<Text>> priceLabels;  ///< by car index: "Starter car", "Costs N ★" or "Owned"
  std::vector<Ref<Image>> buyFaces;    ///< by car index: the buy button's background
  std::vector<Ref<Text>> buyCaptions;  ///< by car index: the buy button's caption
  std::vector<Ref<Text>> messages;     ///< by car index: where a refused purchase is explained; its
                                       ///< parent (a backing) is shown and hidden with it
  std::vector<Ref<Text>> driveHints;   ///< the drive-start buttons' hints
  Color buyColor, buyTextColor;        ///< a BUY the wallet can pay for
  Color shortColor, shortTextColor;    ///< one it cannot

  /// Bound after BuyCarButt on each buy button: when the car is still not owned, the wallet
  /// was short, and the panel says by how much.
  void BuyPressed(int car);

  void onEnable() override;
  void onUpdate() override;

 private:
  void redraw();
  long long lastStars_ = -1, lastBought_ = -1, lastSelected_ = -1;
  float messageLeft_ = 0;
};

}  // namespace g51
