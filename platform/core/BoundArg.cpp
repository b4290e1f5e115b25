#include "platform/core/BoundArg.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace g51 {

int argAsInt(const BoundArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  if (auto* f = std::get_if<float>(&a)) return std::isfinite(*f) ? static_cast<int>(*f) : 0;
  if (auto* s = std::get_if<std::string>(&a)) {
    int v = 0;
    std::from_chars(s->data(), s->data() + s->size(), v);
    return v;
  }
  return 0;
}

bool argAsBool(const BoundArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
  return argAsInt(a) != 0 || (std::holds_alternative<float>(a) && std::get<float>(a) != 0.0f);
}

float argAsFloat(const BoundArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
  return static_cast<float>(argAsInt(a));
}

std::string argAsString(const BoundArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (auto* i = std::get_if<int>(&a)) return std::to_string(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? "true" : "false";
  if (auto* f = std::get_if<float>(&a)) return std::to_string(*f);
  return {};
}

}  // namespace g51
