/*
 * Checks which links OpenURL lets through and how the quit request is kept. The opener is static,
 * shared by the whole process, so the fixture installs one that records each link and takes it
 * away again after the test.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"

using engine::Application;

namespace {

class OpenUrlTest : public testing::Test {
 protected:
  void SetUp() override {
    // The lambda holds the fixture's `this`, so it must not outlive the test; TearDown clears it
    // even after a failed assertion.
    Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override { Application::SetUrlOpener(nullptr); }
  std::vector<std::string> opened;
};

}  // namespace

TEST_F(OpenUrlTest, RefusesAnythingButPlainWebLinks) {
  const char* refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "http://a b",
      "https://example.com/\nx",
      "https://example.com/\x7f",
      "http://example.com\t",
      "ftp://example.com",
      "HTTP://EXAMPLE.COM",
      " https://example.com",
      "https://",
      "httpx://example.com",
      "",
  };
  for (const char* url : refused) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(log.Has(engine::LogKind::Warning, "OpenURL refused")) << url;
  }
  EXPECT_TRUE(opened.empty());
}

TEST_F(OpenUrlTest, HandsWebLinksToTheOpener) {
  EXPECT_TRUE(Application::OpenURL("https://example.com"));
  // Shell characters are harmless: no shell ever sees the link.
  EXPECT_TRUE(Application::OpenURL("http://example.com/page?a=1&b=$(id);x"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com", "http://example.com/page?a=1&b=$(id);x"}));

  // A valid link still gives false here, because OpenURL passes on the opener's own answer.
  Application::SetUrlOpener([](const std::string&) { return false; });
  EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST(Application, QuitIsRecordedUntilReset) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  // The request is static too, so without this reset it would carry over into later tests.
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_GE(Application::processorCount(), 1);
  EXPECT_EQ(Application::platformName(), "Linux");
}
