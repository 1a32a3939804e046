#pragma once

#include <functional>
#include <string>

namespace engine {

// The program as a whole: asking it to quit, opening web links, and facts
// about the machine it runs on.
class Application {
 public:
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();

  // Only http:// and https:// links without spaces or control characters are
  // passed on; anything else is refused with a Warning. The system opener is
  // started directly (no shell) and not waited for.
  static bool OpenURL(const std::string& url);
  // Replaces the system opener (tests, headless runs); an empty function
  // restores it.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  static int processorCount();
  // Makes processorCount() report `count` (tests of device classes); 0 reads
  // the machine again.
  static void SetProcessorCount(int count);
  static std::string platformName();
};

}  // namespace engine
