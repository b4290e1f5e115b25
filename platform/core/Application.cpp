/*
 * Holds a quit request for others to poll and passes web addresses to the opener; without an
 * opener, the address is only logged and counts as handed on.
 */
#include "platform/core/Application.h"

#include <cctype>

#include "platform/core/Log.h"

namespace g51 {

void Application::quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

bool Application::isWebAddress(const std::string& url) {
  auto startsWith = [&](const char* p) {
    std::string s(p);
    if (url.size() <= s.size()) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != s[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

bool Application::openUrl(const std::string& url) {
  if (!isWebAddress(url)) {
    log_->warning("Refused to open \"" + url + "\": only http and https addresses are opened");
    return false;
  }
  // Recorded before the opener runs, so an address it rejects is listed too.
  opened_.push_back(url);
  if (opener_) return opener_(url);
  log_->info("Open URL " + url);
  return true;
}

}  // namespace g51
