#pragma once
// The game scene ("game", build index 0): the garage with its showcase, the course with its
// stars and checkpoints, the driving screen and every button's bound call. Object names are
// the ones the scripts use (the README's "Scripting" section lists them).
namespace g51 {

class Bindings;
class Runtime;
class Scene;
struct Course;

/// Builds the game scene from assets/course.json. The course is read and checked once per
/// Runtime and kept as one of its services; a broken file throws CourseError.
void buildGameScene(Scene& scene);
/// Builds the game scene on a course already loaded (a differently named function, so
/// buildGameScene stays one function that a scene registry can take by name).
void buildGameSceneOn(Scene& scene, const Course& course);
/// Reads and checks assets/course.json once per Runtime (kept as its Course service) and
/// returns it. Throws CourseError naming the broken entry: the app calls this before the
/// first load so a bad course ends the start-up with status 2.
const Course& loadGameCourse(Runtime& runtime);
/// Registers the scene bindings of every component class the game scene uses.
void registerGameSceneBindings(Bindings& bindings);

}  // namespace g51
