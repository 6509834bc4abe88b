#include "app/shell_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handler/shell_handler.h"
#include "tests/unit/runtime_fixture.h"

namespace ravelune_test {
namespace {

constexpr char16_t kDefaultUrl[] = u"file:///data/index.html";

using ShellAppTest = RuntimeFixture;

TEST_F(ShellAppTest, BrowserProcessHandlerIsTheAppWithItsOwnReference) {
  CefRefPtr<ShellApp> app(new ShellApp());
  ASSERT_TRUE(app->HasOneRef());
  {
    CefRefPtr<CefBrowserProcessHandler> first = app->GetBrowserProcessHandler();
    CefRefPtr<CefBrowserProcessHandler> second =
        app->GetBrowserProcessHandler();
    EXPECT_EQ(first.get(), static_cast<CefBrowserProcessHandler*>(app.get()));
    EXPECT_EQ(second.get(), first.get());
    EXPECT_FALSE(app->HasOneRef());
    first = nullptr;
    EXPECT_FALSE(app->HasOneRef()) << "each answer is a reference of its own";
  }
  EXPECT_TRUE(app->HasOneRef());
}

TEST_F(ShellAppTest, OtherHooksKeepTheEngineDefaults) {
  CefRefPtr<ShellApp> app(new ShellApp());
  EXPECT_FALSE(app->GetRenderProcessHandler());
  EXPECT_FALSE(app->GetResourceBundleHandler());
  EXPECT_FALSE(app->GetPrintHandler());

  for (const char* process_type : {"", "renderer", "gpu-process", "zygote"}) {
    SCOPED_TRACE(process_type);
    CefRefPtr<FakeCommandLine> command_line(
        new FakeCommandLine({{u"url", u"x"}, {u"flag", u""}}));
    app->OnBeforeCommandLineProcessing(process_type, command_line);
    EXPECT_TRUE(command_line->changes().empty());
    EXPECT_EQ(command_line->switches().size(), 2u);
  }

  CefRefPtr<FakeCommandLine> child(new FakeCommandLine({}));
  app->OnBeforeChildProcessLaunch(child);
  EXPECT_TRUE(child->changes().empty());
  EXPECT_TRUE(child->switches().empty());

  app->OnRegisterCustomSchemes(nullptr);
  app->OnRenderProcessThreadCreated(nullptr);

  EXPECT_TRUE(runtime().events.empty())
      << "hooks other than OnContextInitialized reached the engine";
  EXPECT_TRUE(app->HasOneRef());
}

TEST_F(ShellAppTest, ContextInitializedOpensOneTopLevelWindow) {
  CefRefPtr<ShellApp> app(new ShellApp());
  app->OnContextInitialized();

  ASSERT_EQ(runtime().create_browser_calls.size(), 1u);
  const CreateBrowserCall& call = runtime().create_browser_calls[0];
  EXPECT_EQ(call.window_info.window_name, CefString("Ravelune"));
  EXPECT_EQ(call.window_info.parent_window, kNullWindowHandle);
  EXPECT_EQ(call.window_info.x, 0);
  EXPECT_EQ(call.window_info.y, 0);
  EXPECT_EQ(call.window_info.width, 0);
  EXPECT_EQ(call.window_info.height, 0);
  EXPECT_EQ(call.window_info.windowless_rendering_enabled, 0);
  EXPECT_EQ(call.window_info.window, kNullWindowHandle);
  EXPECT_EQ(call.settings.size, sizeof(CefBrowserSettings));
  EXPECT_EQ(call.settings.javascript, STATE_DEFAULT);
  EXPECT_FALSE(call.request_context);
  EXPECT_EQ(call.url, CefString(kDefaultUrl));

  ASSERT_TRUE(call.client);
  EXPECT_NE(dynamic_cast<ShellHandler*>(call.client.get()), nullptr);
  EXPECT_TRUE(call.client->HasOneRef())
      << "the app kept a reference to the handler it created";
  EXPECT_TRUE(app->HasOneRef());
  EXPECT_EQ(runtime().CountOf("CefBrowserHost::CreateBrowser"), 1);
}

// A request the engine turns down must not leave the handler behind.
TEST_F(ShellAppTest, RefusedCreateBrowserLeavesNoReferenceBehind) {
  runtime().create_browser_result = false;
  CefRefPtr<ShellApp> app(new ShellApp());
  app->OnContextInitialized();
  ASSERT_EQ(runtime().create_browser_calls.size(), 1u);
  EXPECT_TRUE(runtime().create_browser_calls[0].client->HasOneRef());
  EXPECT_TRUE(app->HasOneRef());
}

struct UrlCase {
  const char* name;
  FakeCommandLine::Switches switches;
  std::u16string expected_url;
};

void PrintTo(const UrlCase& c, std::ostream* os) {
  *os << c.name;
}

std::u16string Huge() {
  std::u16string url = u"https://example.test/?q=";
  url.append(200000, u'x');
  return url;
}

const UrlCase kUrlCases[] = {
    {"absent", {}, kDefaultUrl},
    {"other_switches_only", {{u"urls", u"x"}, {u"URL", u"y"}}, kDefaultUrl},
    {"empty", {{u"url", u""}}, kDefaultUrl},
    {"http",
     {{u"url", u"http://example.test/a?b=c#d"}},
     u"http://example.test/a?b=c#d"},
    {"other_file",
     {{u"url", u"file:///data/other.html"}},
     u"file:///data/other.html"},
    {"relative", {{u"url", u"pages/next.html"}}, u"pages/next.html"},
    {"garbage", {{u"url", u"::not a url:://%%zz"}}, u"::not a url:://%%zz"},
    {"spaces_inside",
     {{u"url", u"file:///my pages/a b.html"}},
     u"file:///my pages/a b.html"},
    {"spaces_only", {{u"url", u"  "}}, u"  "},
    {"surrounding_spaces",
     {{u"url", u" http://example.test/ "}},
     u" http://example.test/ "},
    {"markup", {{u"url", u"<script>&\"'"}}, u"<script>&\"'"},
    {"javascript", {{u"url", u"javascript:alert(1)"}}, u"javascript:alert(1)"},
    {"non_ascii",
     {{u"url", u"http://b\u00FCcher.test/\u65E5\u672C"}},
     u"http://b\u00FCcher.test/\u65E5\u672C"},
    {"non_bmp",
     {{u"url", u"http://example.test/\U0001F600"}},
     u"http://example.test/\U0001F600"},
    {"right_to_left",
     {{u"url", u"http://\u05D0\u05D1.test/\u0627"}},
     u"http://\u05D0\u05D1.test/\u0627"},
    {"huge", {{u"url", Huge()}}, Huge()},
    {"embedded_nul",
     {{u"url", std::u16string(u"a\0b", 3)}},
     std::u16string(u"a\0b", 3)},
    // The address is worked on as UTF-8, so an unpaired surrogate (which a
    // Windows command line can hold) comes out as U+FFFD, just as the
    // engine's own URL parsing would make it.
    {"unpaired_surrogate",
     {{u"url", u"file:///a\xD800.html"}},
     u"file:///a\xFFFD.html"},
    {"url_among_others",
     {{u"type", u"browser"}, {u"url", u"http://example.test/"}, {u"z", u""}},
     u"http://example.test/"},
};

class ShellAppUrlTest : public RuntimeFixtureWithParam<UrlCase> {};

TEST_P(ShellAppUrlTest, UrlSwitchReachesCreateBrowserUnchanged) {
  runtime().global_switches = GetParam().switches;
  CefRefPtr<ShellApp> app(new ShellApp());
  app->OnContextInitialized();

  ASSERT_EQ(runtime().create_browser_calls.size(), 1u);
  const std::u16string& url =
      runtime().create_browser_calls[0].url.ToString16();
  EXPECT_EQ(url.size(), GetParam().expected_url.size());
  EXPECT_TRUE(url == GetParam().expected_url)
      << "got \"" << CefString(url).ToString() << "\"";
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         ShellAppUrlTest,
                         ::testing::ValuesIn(kUrlCases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace ravelune_test
