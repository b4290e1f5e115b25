#pragma once
// Registers the scene bindings of every game component: the operations the game scene's
// buttons and delayed calls name ("ChoseCar" -> "BuyCarButt").

namespace g51 {

class Bindings;

void registerGameBindings(Bindings& bindings);

}  // namespace g51
