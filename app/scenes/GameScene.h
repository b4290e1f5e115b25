#pragma once
// The game scene ("game", build index 0): the garage with its showcase, the course with its
// stars and checkpoints, the driving screen and every button's bound call. Object names are
// the ones the scripts use (the README's "Scripting" section lists them).
namespace g51 {

class Bindings;
class GameContent;
class Scene;

/// Builds the game scene from the content's course and cars (read on the first build); a
/// broken file throws CourseError or CarCatalogError. The app reads both before the first
/// load (createRuntime), so a bad file ends the start-up with status 2 instead.
void buildGameScene(Scene& scene, GameContent& content);
/// Registers the scene bindings of every component class the game scene uses.
void registerGameSceneBindings(Bindings& bindings);

}  // namespace g51
