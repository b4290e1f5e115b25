#pragma once
// The vehicle package's accent colours, shared by the instrument kit's widgets so that a
// "due" hint, a warning and a highlighted choice read the same everywhere on the panel.
#include "platform/math/Color.h"

namespace g51 {

struct Palette {
  /// Something due or good to go (an upshift is due).
  static constexpr Color accentGreen{0.24f, 0.80f, 0.36f, 1.0f};  // #3DCC5C
  /// Something to act on or a limit reached (a downshift is advised, a saturated force).
  static constexpr Color accentRed{0.94f, 0.26f, 0.21f, 1.0f};    // #F04236
  /// A highlighted choice (the engaged gear mode, an ignition position).
  static constexpr Color lightOrange{1.0f, 0.72f, 0.30f, 1.0f};   // #FFB84D
};

}  // namespace g51
