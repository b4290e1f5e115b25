#pragma once
// Application-level requests: quit with an exit code and open a web page.
#include <functional>
#include <string>
#include <vector>

namespace g51 {

class Log;

class Application {
 public:
  using UrlOpener = std::function<bool(const std::string&)>;
  explicit Application(Log& log) : log_(&log) {}

  void quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  int exitCode() const { return exitCode_; }

  /// Opens an http or https address through the front end's opener (SDL's URL opener on a
  /// device; never a shell). Any other scheme, or text with control characters or spaces, is
  /// refused with a warning. Returns whether the address was handed on.
  bool openUrl(const std::string& url);
  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  /// Every address handed on, for tests and headless runs.
  const std::vector<std::string>& openedUrls() const { return opened_; }
  static bool isWebAddress(const std::string& url);

 private:
  Log* log_;
  UrlOpener opener_;
  std::vector<std::string> opened_;
  bool quitRequested_ = false;
  int exitCode_ = 0;
};

}  // namespace g51
