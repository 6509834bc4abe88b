#include "handler/shell_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <numeric>
#include <string>
#include <vector>

#include "tests/unit/runtime_fixture.h"

namespace ravelune_test {
namespace {

using ::testing::ElementsAreArray;

// What the registry should hold: the wrapper objects it was handed, oldest
// first, with the browser each one stands for.
struct Entry {
  int serial;
  int browser_id;
};

class ShellHandlerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    handler_ = new ShellHandler();
  }

  void TearDown() override {
    if (handler_)
      EXPECT_TRUE(handler_->HasOneRef()) << "the handler references itself";
    handler_ = nullptr;
    RuntimeFixture::TearDown();
  }

  // Hands the handler a fresh wrapper of |browser| as the engine does after
  // creating it, and answers the entry it should now hold.
  Entry Created(const std::shared_ptr<BrowserState>& browser) {
    CefRefPtr<FakeBrowser> wrapper = WrapBrowser(browser);
    handler_->OnAfterCreated(wrapper);
    EXPECT_EQ(wrapper->ref_count(), 2) << "the registry holds one reference";
    return {wrapper->serial(), browser->id};
  }

  // Closes |browser| through a fresh wrapper and answers which entries were
  // asked IsSame, in order.
  std::vector<int> Closed(const std::shared_ptr<BrowserState>& browser) {
    const size_t first = runtime().is_same_calls.size();
    CefRefPtr<FakeBrowser> wrapper = WrapBrowser(browser);
    handler_->OnBeforeClose(wrapper);
    EXPECT_TRUE(wrapper->HasOneRef()) << "the closing wrapper was kept";
    std::vector<int> asked;
    for (size_t i = first; i < runtime().is_same_calls.size(); ++i) {
      const IsSameCall& call = runtime().is_same_calls[i];
      EXPECT_EQ(call.other_browser_id, browser->id)
          << "IsSame asked about another browser than the closing one";
      asked.push_back(call.asked_serial);
    }
    return asked;
  }

  int Quits() { return runtime().CountOf("CefQuitMessageLoop"); }

  // The serials the walk must visit when |closing| closes: every entry
  // up to and including the first one for that browser, or all of them.
  static std::vector<int> ExpectedWalk(const std::list<Entry>& entries,
                                       int closing) {
    std::vector<int> walk;
    for (const Entry& entry : entries) {
      walk.push_back(entry.serial);
      if (entry.browser_id == closing)
        break;
    }
    return walk;
  }

  static void RemoveFirst(std::list<Entry>* entries, int browser_id) {
    auto it = std::find_if(
        entries->begin(), entries->end(),
        [&](const Entry& e) { return e.browser_id == browser_id; });
    if (it != entries->end())
      entries->erase(it);
  }

  CefRefPtr<ShellHandler> handler_;
};

// Every order in which 1 to 4 browsers can close.
std::vector<std::vector<int>> CloseOrders() {
  std::vector<std::vector<int>> orders;
  for (int n = 1; n <= 4; ++n) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    do {
      orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
  }
  return orders;
}

std::string OrderName(const ::testing::TestParamInfo<std::vector<int>>& info) {
  std::string name = "close";
  for (int i : info.param)
    name += "_" + std::to_string(i);
  return name;
}

class ShellHandlerCloseOrderTest
    : public ShellHandlerTest,
      public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ShellHandlerCloseOrderTest, QuitsOnlyOnceTheLastBrowserHasClosed) {
  const std::vector<int>& order = GetParam();
  std::vector<std::shared_ptr<BrowserState>> browsers;
  std::list<Entry> entries;
  for (size_t i = 0; i < order.size(); ++i) {
    browsers.push_back(runtime().NewBrowser());
    entries.push_back(Created(browsers.back()));
  }
  EXPECT_EQ(FakeBrowser::live(), static_cast<int>(order.size()));

  for (int index : order) {
    const auto& closing = browsers[index];
    SCOPED_TRACE("closing browser " + std::to_string(index));
    EXPECT_THAT(Closed(closing),
                ElementsAreArray(ExpectedWalk(entries, closing->id)));
    RemoveFirst(&entries, closing->id);
    EXPECT_EQ(FakeBrowser::live(), static_cast<int>(entries.size()))
        << "the closed browser's entry was not released";
    EXPECT_EQ(Quits(), entries.empty() ? 1 : 0);
  }

  // Late or repeated closes find the list empty and ask again each time.
  for (int index : order) {
    EXPECT_TRUE(Closed(browsers[index]).empty());
  }
  EXPECT_EQ(Quits(), 1 + static_cast<int>(order.size()));
}

INSTANTIATE_TEST_SUITE_P(AllOrders,
                         ShellHandlerCloseOrderTest,
                         ::testing::ValuesIn(CloseOrders()),
                         OrderName);

TEST_F(ShellHandlerTest, UnknownBrowserLeavesTheListAsItWas) {
  auto first = runtime().NewBrowser();
  auto second = runtime().NewBrowser();
  auto stranger = runtime().NewBrowser();
  const Entry a = Created(first);
  const Entry b = Created(second);

  EXPECT_THAT(Closed(stranger), ElementsAreArray({a.serial, b.serial}));
  EXPECT_EQ(FakeBrowser::live(), 2);
  EXPECT_EQ(Quits(), 0);

  // Both entries are still there, in their order.
  EXPECT_THAT(Closed(second), ElementsAreArray({a.serial, b.serial}));
  EXPECT_EQ(Quits(), 0);
  EXPECT_THAT(Closed(first), ElementsAreArray({a.serial}));
  EXPECT_EQ(Quits(), 1);
}

TEST_F(ShellHandlerTest, CloseBeforeAnyBrowserQuitsEveryTime) {
  auto stranger = runtime().NewBrowser();
  EXPECT_TRUE(Closed(stranger).empty());
  EXPECT_EQ(Quits(), 1);
  EXPECT_TRUE(Closed(stranger).empty());
  EXPECT_EQ(Quits(), 2);

  // A browser created afterwards is tracked as usual.
  auto browser = runtime().NewBrowser();
  const Entry entry = Created(browser);
  EXPECT_THAT(Closed(stranger), ElementsAreArray({entry.serial}));
  EXPECT_EQ(Quits(), 2);
  Closed(browser);
  EXPECT_EQ(Quits(), 3);
}

TEST_F(ShellHandlerTest, DuplicateEntriesAreRemovedOldestFirst) {
  auto twice = runtime().NewBrowser();
  auto other = runtime().NewBrowser();
  auto stranger = runtime().NewBrowser();
  const Entry older = Created(twice);
  const Entry middle = Created(other);
  const Entry newer = Created(twice);

  EXPECT_THAT(Closed(twice), ElementsAreArray({older.serial}));
  EXPECT_EQ(FakeBrowser::live(), 2);
  EXPECT_EQ(Quits(), 0);
  // The walk over the rest shows which entries are left.
  EXPECT_THAT(Closed(stranger),
              ElementsAreArray({middle.serial, newer.serial}));

  EXPECT_THAT(Closed(twice), ElementsAreArray({middle.serial, newer.serial}));
  EXPECT_EQ(Quits(), 0);
  EXPECT_THAT(Closed(other), ElementsAreArray({middle.serial}));
  EXPECT_EQ(Quits(), 1);
  EXPECT_EQ(FakeBrowser::live(), 0);
}

TEST_F(ShellHandlerTest, DestroyingTheHandlerReleasesLeftoverEntries) {
  auto first = runtime().NewBrowser();
  auto second = runtime().NewBrowser();
  Created(first);
  Created(second);
  Created(first);
  EXPECT_EQ(FakeBrowser::live(), 3);

  handler_ = nullptr;
  EXPECT_EQ(FakeBrowser::live(), 0);
  EXPECT_EQ(Quits(), 0) << "destruction is not a close";
}

class ShellHandlerDoCloseTest : public ShellHandlerTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(ShellHandlerDoCloseTest, LetsTheEngineCloseAndChangesNothing) {
  std::vector<std::shared_ptr<BrowserState>> browsers;
  std::vector<int> serials;
  for (int i = 0; i < GetParam(); ++i) {
    browsers.push_back(runtime().NewBrowser());
    serials.push_back(Created(browsers.back()).serial);
  }
  std::vector<std::shared_ptr<BrowserState>> closing = browsers;
  closing.push_back(runtime().NewBrowser());  // One it never saw.

  for (const auto& browser : closing) {
    CefRefPtr<FakeBrowser> wrapper = WrapBrowser(browser);
    EXPECT_FALSE(handler_->DoClose(wrapper));
    EXPECT_TRUE(wrapper->HasOneRef());
  }
  EXPECT_EQ(Quits(), 0);
  EXPECT_EQ(FakeBrowser::live(), GetParam());
  for (const auto& browser : browsers)
    EXPECT_TRUE(browser->close_requests.empty());

  // Every entry is still there.
  EXPECT_THAT(Closed(closing.back()), ElementsAreArray(serials));
}

INSTANTIATE_TEST_SUITE_P(Entries,
                         ShellHandlerDoCloseTest,
                         ::testing::Values(0, 1, 3));

TEST_F(ShellHandlerTest, HandlerGettersAnswerTheHandlerWithANewReference) {
  struct Getter {
    const char* name;
    std::function<CefBase*(ShellHandler*, CefRefPtr<CefBase>*)> get;
  };
  ShellHandler* h = handler_.get();
  const Getter getters[] = {
      {"GetDisplayHandler",
       [](ShellHandler* s, CefRefPtr<CefBase>* keep) {
         CefRefPtr<CefDisplayHandler> r = s->GetDisplayHandler();
         *keep = r.get();
         return static_cast<CefBase*>(r.get());
       }},
      {"GetLifeSpanHandler",
       [](ShellHandler* s, CefRefPtr<CefBase>* keep) {
         CefRefPtr<CefLifeSpanHandler> r = s->GetLifeSpanHandler();
         *keep = r.get();
         return static_cast<CefBase*>(r.get());
       }},
      {"GetLoadHandler",
       [](ShellHandler* s, CefRefPtr<CefBase>* keep) {
         CefRefPtr<CefLoadHandler> r = s->GetLoadHandler();
         *keep = r.get();
         return static_cast<CefBase*>(r.get());
       }},
  };
  for (const Getter& getter : getters) {
    SCOPED_TRACE(getter.name);
    CefRefPtr<CefBase> keep;
    CefBase* answer = getter.get(h, &keep);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(dynamic_cast<ShellHandler*>(answer), h);
    EXPECT_FALSE(handler_->HasOneRef()) << "answer holds no reference";
    keep = nullptr;
    EXPECT_TRUE(handler_->HasOneRef()) << "answer's reference not balanced";
  }
}

TEST_F(ShellHandlerTest, OtherClientGettersAnswerNull) {
  using Probe = std::function<bool(ShellHandler*)>;
  const std::pair<const char*, Probe> getters[] = {
      {"GetContextMenuHandler",
       [](ShellHandler* s) { return !s->GetContextMenuHandler(); }},
      {"GetDialogHandler",
       [](ShellHandler* s) { return !s->GetDialogHandler(); }},
      {"GetDownloadHandler",
       [](ShellHandler* s) { return !s->GetDownloadHandler(); }},
      {"GetDragHandler", [](ShellHandler* s) { return !s->GetDragHandler(); }},
      {"GetFindHandler", [](ShellHandler* s) { return !s->GetFindHandler(); }},
      {"GetFocusHandler",
       [](ShellHandler* s) { return !s->GetFocusHandler(); }},
      {"GetGeolocationHandler",
       [](ShellHandler* s) { return !s->GetGeolocationHandler(); }},
      {"GetJSDialogHandler",
       [](ShellHandler* s) { return !s->GetJSDialogHandler(); }},
      {"GetKeyboardHandler",
       [](ShellHandler* s) { return !s->GetKeyboardHandler(); }},
      {"GetRenderHandler",
       [](ShellHandler* s) { return !s->GetRenderHandler(); }},
      {"GetRequestHandler",
       [](ShellHandler* s) { return !s->GetRequestHandler(); }},
  };
  for (const auto& [name, is_null] : getters)
    EXPECT_TRUE(is_null(handler_.get())) << name;
}

TEST_F(ShellHandlerTest, PopupsModalLoopsAndMessagesKeepEngineDefaults) {
  auto browser = runtime().NewBrowser();
  CefRefPtr<FakeBrowser> wrapper = WrapBrowser(browser);
  CefRefPtr<FakeFrame> frame = WrapFrame(browser->main_frame);

  CefWindowInfo window_info;
  window_info.SetAsPopup(kNullWindowHandle, "popup");
  CefRefPtr<CefClient> client = handler_.get();
  CefBrowserSettings settings;
  bool no_javascript_access = false;
  CefPopupFeatures features;
  EXPECT_FALSE(handler_->OnBeforePopup(
      wrapper, frame, "http://example.test/popup", "_blank", WOD_NEW_POPUP,
      true, features, window_info, client, settings, &no_javascript_access));
  EXPECT_EQ(client.get(), static_cast<CefClient*>(handler_.get()))
      << "pop-ups keep the opener's client";
  EXPECT_EQ(window_info.window_name, CefString("popup"));
  EXPECT_FALSE(no_javascript_access);
  client = nullptr;

  EXPECT_FALSE(handler_->RunModal(wrapper));
  EXPECT_FALSE(
      handler_->OnProcessMessageReceived(wrapper, PID_RENDERER, nullptr));

  EXPECT_TRUE(wrapper->HasOneRef());
  EXPECT_TRUE(frame->HasOneRef());
  EXPECT_EQ(Quits(), 0);
}

}  // namespace
}  // namespace ravelune_test
