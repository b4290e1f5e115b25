#pragma once
// The instrument kit's scene ("kit"): a test ground with the simulated car driven from the
// keyboard and, over it, the whole kit: the cluster, the shift hint, the input monitor, the
// driving-aids panel, the gear-mode lever, the ignition key, the overlay menu with its
// dialogs, the escape dialog, the quick-start panel and the P pause. Objects that a kit
// field refers to carry the field's name (the README's "Scripting" section lists them).
namespace g51 {

class Scene;

void buildKitScene(Scene& scene);

}  // namespace g51
