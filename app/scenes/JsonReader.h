/*
 * Turns nlohmann::json nodes into checked values of the wanted type, or throws. The keyed getters
 * find their entry through member(), test its type and range, and report a failure through fail()
 * under a path made by join(). The reader keeps no position in the document: callers pass the node
 * and its path on each call and use index() to extend the path for an array element.
 */
#pragma once
// Checked reading of the project's own data files (course.json, cars.json): every check goes
// through these helpers so each message carries the file and the path of the entry
// ("course.json: stars[12].carnum: ..."), thrown as the file's own error type.
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "platform/math/Vec.h"

namespace g51 {

// Error must be constructible from a std::string.
template <class Error>
class JsonReader {
 public:
  using json = nlohmann::json;

  explicit JsonReader(std::string source) : source_(std::move(source)) {}

  // Never returns, which lets the callers use a value right after their check and lets choice()
  // end without a return.
  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw Error(source_ + ": " + path + ": " + what);
  }

  // The result refers into obj, so obj must outlive it. If obj is not an object, find() gives
  // end() and the key is reported as missing; a key holding null is found and left to the type
  // checks.
  const json& member(const json& obj, const std::string& path, const char* key) const {
    auto it = obj.find(key);
    if (it == obj.end()) fail(join(path, key), "missing");
    return *it;
  }
  const json& object(const json& obj, const std::string& path, const char* key) const {
    const json& v = member(obj, path, key);
    if (!v.is_object()) fail(join(path, key), "expected an object");
    return v;
  }
  const json& array(const json& obj, const std::string& path, const char* key,
                    size_t maxSize = std::numeric_limits<size_t>::max()) const {
    const json& v = member(obj, path, key);
    if (!v.is_array()) fail(join(path, key), "expected an array");
    // The limit is inclusive, and an empty array passes.
    if (v.size() > maxSize)
      fail(join(path, key), "at most " + std::to_string(maxSize) + " entries, found " + std::to_string(v.size()));
    return v;
  }
  float number(const json& v, const std::string& path) const {
    float f = 0;
    // plainNumber() refuses for two reasons, told apart here: 2e7 gives "number out of range", the
    // text "5" gives "expected a number".
    if (!plainNumber(v, f)) fail(path, v.is_number() ? "number out of range" : "expected a number");
    return f;
  }
  /// A number in range, without making its path: the terrain's thousands of heights only
  /// need one when something is wrong.
  static bool plainNumber(const json& v, float& out) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Tested as a double, before narrowing. Exactly 1e7 of either sign passes, and out keeps its
    // old value on refusal.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) return false;
    out = static_cast<float>(d);
    return true;
  }
  float number(const json& obj, const std::string& path, const char* key) const {
    return number(member(obj, path, key), join(path, key));
  }
  float positive(const json& obj, const std::string& path, const char* key) const {
    const float f = number(obj, path, key);
    // Checked after narrowing to float, so a tiny value such as 1e-60 has become 0 and is refused
    // too.
    if (!(f > 0)) fail(join(path, key), "must be greater than 0");
    return f;
  }
  float notNegative(const json& obj, const std::string& path, const char* key) const {
    const float f = number(obj, path, key);
    if (f < 0) fail(join(path, key), "must not be negative");
    return f;
  }
  int integer(const json& obj, const std::string& path, const char* key, int lo, int hi) const {
    const json& v = member(obj, path, key);
    // A number written with a fraction part is refused even when whole: 3 passes, 3.0 does not.
    if (!v.is_number_integer()) fail(join(path, key), "expected a whole number");
    const long long n = v.get<long long>();
    // Compared as long long, with both ends allowed, so the narrowing to int below cannot lose
    // anything.
    if (n < lo || n > hi)
      fail(join(path, key), "must lie in " + std::to_string(lo) + ".." + std::to_string(hi));
    return static_cast<int>(n);
  }
  Vec3 vec3(const json& v, const std::string& path) const {
    // The length is checked before the elements are read, and each element then reports under its
    // own path, such as "position[2]".
    if (!v.is_array() || v.size() != 3) fail(path, "expected an array of 3 numbers");
    return {number(v[0], path + "[0]"), number(v[1], path + "[1]"), number(v[2], path + "[2]")};
  }
  Vec3 vec3(const json& obj, const std::string& path, const char* key) const {
    return vec3(member(obj, path, key), join(path, key));
  }
  std::string text(const json& obj, const std::string& path, const char* key) const {
    const json& v = member(obj, path, key);
    if (!v.is_string()) fail(join(path, key), "expected a text");
    return v.get<std::string>();
  }
  /// One of `choices`; its index.
  size_t choice(const json& obj, const std::string& path, const char* key,
                std::initializer_list<const char*> choices) const {
    const std::string t = text(obj, path, key);
    size_t i = 0;
    std::string all;
    for (const char* c : choices) {
      if (t == c) return i;
      // The list is built along the way for the message: the first choice gets no comma, so "a"
      // and "b" read as "a", "b". The same i++ keeps i equal to the position of the next choice.
      all += (i++ ? ", \"" : "\"") + std::string(c) + "\"";
    }
    fail(join(path, key), "\"" + t + "\" is none of " + all);
  }

  static std::string join(const std::string& path, const char* key) {
    // Top-level entries have an empty path and get no leading dot: "" and "road" give "road",
    // "road" and "points" give "road.points".
    return path.empty() ? std::string(key) : path + "." + key;
  }
  static std::string index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
  }

 private:
  std::string source_;
};

}  // namespace g51
