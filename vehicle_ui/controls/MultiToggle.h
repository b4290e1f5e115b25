#pragma once
// A four-state switch for one vehicle function (a driving aid): missing on this vehicle,
// switched off, switched on, or acting right now. It never changes its state itself: the
// owner writes `state` every frame and decides what a press means; the widget redraws only
// when the state differs from the one it last applied, and reports every press at once.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"

namespace g51 {

class Image;
class Text;

class MultiToggle : public Component {
 public:
  static constexpr const char* kClassName = "MultiToggle";
  const char* className() const override { return kClassName; }

  enum class State : int32_t {
    Absent = 0,    ///< the function does not exist on this vehicle
    Disabled = 1,  ///< exists and is switched off
    Enabled = 2,   ///< switched on and idle
    Active = 3,    ///< acting right now
  };

  State state = State::Absent;  ///< written by the owner; drawn by the next frame's pass
  Ref<Image> toggleButton;   ///< the switch body
  Ref<Image> disabledImage;  ///< overlay marking the switched-off state
  Ref<Image> statusIcon;     ///< lamp; its colour encodes the state
  Ref<Text> statusText;      ///< caption
  Ref<Text> hintText;        ///< hint label, possibly shared with other widgets
  Color disabledColor = Color::hex("#595959");
  Color enabledColor = Color::hex("#1B5E20");
  Color activeColor = Color::hex("#E4D235");
  Color textColor = Color::hex("#E6E6E6");
  std::string absentCaption = "N/A";
  std::string onCaption = "ON";
  std::string offCaption = "OFF";
  std::string hint;          ///< shown while hovered; empty: the widget never touches hintText
  Event<> onClick;           ///< raised on every press, in every state, for any button

  unsigned pointerEvents() const override {
    return PointerMask::Enter | PointerMask::Leave | PointerMask::Press;
  }
  void onEnable() override;
  void onUpdate() override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerLeave(const PointerEvent& e) override;
  void onPointerPress(const PointerEvent& e) override;

 private:
  static void SetImageColor(Image* image, const Color& color);
  static void SetText(Text* label, const std::string& value, const Color& color);
  static void SetText(Text* label, const std::string& value);
  static void ShowImage(Image* image, bool show);

  State m_prevState = static_cast<State>(-1);  ///< the state last applied; -1 after every enable
};

}  // namespace g51
