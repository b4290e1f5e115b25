/*
 * Checks that the usage text names the tilt keys, building the expected words from InputFeeder's
 * constants so that a changed key fails here until the help follows.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "app/CommandLine.h"
#include "platform/sdl/InputFeeder.h"

namespace g51 {
namespace {

// toupper is undefined for negative values, hence the unsigned char.
std::string upper(char c) { return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c)))); }

TEST(CommandLineHelp, NamesTheKeysThatEmulateTilt) {
  const std::string help = CommandLine::usage();
  const std::string keys = upper(static_cast<char>(InputFeeder::kTiltLeftKey)) + " (left) and " +
                           upper(static_cast<char>(InputFeeder::kTiltRightKey)) + " (right) keys";
  EXPECT_NE(help.find(keys), std::string::npos) << help;
  EXPECT_NE(help.find("right mouse button"), std::string::npos) << help;
}

}  // namespace
}  // namespace g51
