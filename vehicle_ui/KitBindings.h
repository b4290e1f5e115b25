#pragma once
// The scene bindings of the instrument and control kit: every kit class whose public
// operations a button, a delayed call or a script may name. Registered once at start-up.
namespace g51 {

class Bindings;

void registerKitBindings(Bindings& bindings);

}  // namespace g51
