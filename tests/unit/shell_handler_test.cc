#include "handler/shell_handler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "include/cef_browser.h"
#include "tests/unit/core_fixture.h"
#include "tests/unit/recording_client.h"

namespace ravelune_test {
namespace {

class ShellHandlerTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    Start(nullptr);
    source_ = new RecordingClient();
    handler_ = new ShellHandler();
  }

  void TearDown() override {
    if (handler_)
      EXPECT_TRUE(handler_->HasOneRef()) << "the handler references itself";
    handler_ = nullptr;
    source_ = nullptr;
    CoreFixture::TearDown();
  }

  // A browser the handler has not been told of.
  CefRefPtr<CefBrowser> NewBrowser() {
    CreateBrowser(source_, "a.html");
    return source_->browsers.back();
  }

  // A fresh wrapper object of |browser|, as the engine hands out for each
  // callback.
  static CefRefPtr<CefBrowser> Fresh(const CefRefPtr<CefBrowser>& browser) {
    return browser->GetHost()->GetBrowser();
  }

  // Tells the handler of |browser| through a fresh wrapper and answers
  // that wrapper: while the handler keeps it, it has more than one
  // reference.
  CefRefPtr<CefBrowser> Created(const CefRefPtr<CefBrowser>& browser) {
    // The fresh wrapper starts with this one reference, so a second can only be the handler's.
    // Passing the caller's browser instead would prove nothing, as the source holds it too.
    CefRefPtr<CefBrowser> wrapper = Fresh(browser);
    handler_->OnAfterCreated(wrapper);
    EXPECT_FALSE(wrapper->HasOneRef()) << "the handler keeps no reference";
    return wrapper;
  }

  // Runs |step| in a run of the event loop and answers whether it ended
  // the run.
  bool EndsTheRun(const std::function<void()>& step) {
    // Quits from earlier runs must not count towards this one.
    platform().log.clear();
    // The step has to run inside the loop: a quit made outside would be remembered and end the
    // next run instead.
    backend().PostTask(step);
    CefRunMessageLoop();
    // Both forms count, since the core picks one by whether any browser is still open. The loop
    // also returns when nothing has quit, and the answer is then false.
    return CountInLog("QuitLoop") + CountInLog("QuitLoop after closed pages") >
           0;
  }

  // Tells the handler that |browser| closed, inside the event loop as the
  // engine does, and answers whether that ended the run.
  bool Closed(const CefRefPtr<CefBrowser>& browser) {
    // The lambda takes a reference of its own, which goes with the task once it has run. After the
    // run the local variable should hold the only one left.
    CefRefPtr<CefBrowser> wrapper = Fresh(browser);
    const bool ended =
        EndsTheRun([this, wrapper] { handler_->OnBeforeClose(wrapper); });
    EXPECT_TRUE(wrapper->HasOneRef()) << "the closing wrapper was kept";
    return ended;
  }

  static std::vector<bool> Kept(
      const std::vector<CefRefPtr<CefBrowser>>& entries) {
    std::vector<bool> kept;
    // Taken by reference on purpose: a copy would add a reference and make every entry look kept.
    // For the same reason a test must hold no other pointer to its entries.
    for (const CefRefPtr<CefBrowser>& entry : entries)
      kept.push_back(!entry->HasOneRef());
    return kept;
  }

  // A client of the test's own that keeps each browser it is told of, so
  // that the handler can be handed the core's wrappers as the engine would.
  CefRefPtr<RecordingClient> source_;
  CefRefPtr<ShellHandler> handler_;
};

// Every order in which 1 to 4 browsers can close.
std::vector<std::vector<int>> CloseOrders() {
  // Gives 1 + 2 + 6 + 24 = 33 orders.
  std::vector<std::vector<int>> orders;
  for (int n = 1; n <= 4; ++n) {
    std::vector<int> order(n);
    // next_permutation stops after the highest order, so it reaches all of them only from the
    // sorted one: for three browsers from 0, 1, 2 up to 2, 1, 0.
    std::iota(order.begin(), order.end(), 0);
    do {
      orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
  }
  return orders;
}

// The order 2, 0, 1 becomes "close_2_0_1", which is unique because no order appears twice.
std::string OrderName(const ::testing::TestParamInfo<std::vector<int>>& info) {
  std::string name = "close";
  for (int i : info.param)
    name += "_" + std::to_string(i);
  return name;
}

// The base already derives from the plain GoogleTest class, so the parameter comes in through the
// separate interface.
class ShellHandlerCloseOrderTest
    : public ShellHandlerTest,
      public ::testing::WithParamInterface<std::vector<int>> {};

TEST_P(ShellHandlerCloseOrderTest, EndsTheRunOnlyOnceTheLastBrowserHasClosed) {
  const std::vector<int>& order = GetParam();
  std::vector<CefRefPtr<CefBrowser>> browsers;
  std::vector<CefRefPtr<CefBrowser>> entries;
  for (size_t i = 0; i < order.size(); ++i) {
    // The handler is told in index order, so entries[i] is the handler's wrapper for browsers[i].
    browsers.push_back(NewBrowser());
    entries.push_back(Created(browsers.back()));
  }

  std::vector<bool> kept(order.size(), true);
  // For the order 2, 0, 1 the kept flags go from all true to {true, true, false}, then {false,
  // true, false}, then all false, and only the third close ends the run. Comparing the whole
  // vector also catches a wrong entry being removed.
  for (size_t step = 0; step < order.size(); ++step) {
    const int index = order[step];
    SCOPED_TRACE("closing browser " + std::to_string(index));
    const bool last = step + 1 == order.size();
    EXPECT_EQ(Closed(browsers[index]), last);
    kept[index] = false;
    EXPECT_EQ(Kept(entries), kept) << "the wrong entry was let go";
  }

  // Late or repeated closes find the list empty and end the run each time.
  for (int index : order)
    EXPECT_TRUE(Closed(browsers[index]));
}

INSTANTIATE_TEST_SUITE_P(AllOrders,
                         ShellHandlerCloseOrderTest,
                         ::testing::ValuesIn(CloseOrders()),
                         OrderName);

TEST_F(ShellHandlerTest, UnknownBrowserLeavesTheListAsItWas) {
  auto first = NewBrowser();
  auto second = NewBrowser();
  auto stranger = NewBrowser();
  const std::vector<CefRefPtr<CefBrowser>> entries = {Created(first),
                                                      Created(second)};

  // The close of a browser not in the list removes nothing, and with two entries left it does not
  // end the run either.
  EXPECT_FALSE(Closed(stranger));
  EXPECT_EQ(Kept(entries), (std::vector<bool>{true, true}));

  EXPECT_FALSE(Closed(second));
  EXPECT_EQ(Kept(entries), (std::vector<bool>{true, false}));
  EXPECT_TRUE(Closed(first));
}

TEST_F(ShellHandlerTest, CloseBeforeAnyBrowserEndsTheRunEveryTime) {
  auto stranger = NewBrowser();
  // The end of the run depends on the list being empty after the call, not on an entry having been
  // removed.
  EXPECT_TRUE(Closed(stranger));
  EXPECT_TRUE(Closed(stranger));

  // A browser the handler hears of afterwards is kept as usual.
  auto browser = NewBrowser();
  const auto entry = Created(browser);
  // The same stranger no longer ends the run, because the list now has one entry.
  EXPECT_FALSE(Closed(stranger));
  EXPECT_TRUE(Closed(browser));
  EXPECT_TRUE(entry->HasOneRef());
}

TEST_F(ShellHandlerTest, DuplicateEntriesAreRemovedOldestFirst) {
  auto twice = NewBrowser();
  auto other = NewBrowser();
  // The handler does not merge repeated reports: its list is twice, other, twice. Each close
  // removes one match, so three closes are needed to empty it.
  const std::vector<CefRefPtr<CefBrowser>> entries = {
      Created(twice), Created(other), Created(twice)};

  EXPECT_FALSE(Closed(twice));
  EXPECT_EQ(Kept(entries), (std::vector<bool>{false, true, true}));
  EXPECT_FALSE(Closed(twice));
  EXPECT_EQ(Kept(entries), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Closed(other));
}

TEST_F(ShellHandlerTest, DestroyingTheHandlerReleasesLeftoverEntries) {
  auto first = NewBrowser();
  auto second = NewBrowser();
  const std::vector<CefRefPtr<CefBrowser>> entries = {
      Created(first), Created(second), Created(first)};

  // The fixture's pointer is the last reference, so the handler is destroyed inside the run, where
  // a quit would show in the log. TearDown then skips its check.
  EXPECT_FALSE(EndsTheRun([this] { handler_ = nullptr; }))
      << "destruction is not a close";
  EXPECT_EQ(Kept(entries), (std::vector<bool>{false, false, false}));
}

// The parameter is the number of browsers the handler has been told of.
class ShellHandlerDoCloseTest : public ShellHandlerTest,
                                public ::testing::WithParamInterface<int> {};

TEST_P(ShellHandlerDoCloseTest, LetsTheEngineCloseAndChangesNothing) {
  std::vector<CefRefPtr<CefBrowser>> browsers;
  std::vector<CefRefPtr<CefBrowser>> entries;
  for (int i = 0; i < GetParam(); ++i) {
    browsers.push_back(NewBrowser());
    entries.push_back(Created(browsers.back()));
  }
  std::vector<CefRefPtr<CefBrowser>> closing = browsers;
  closing.push_back(NewBrowser());  // One it never heard of.

  // Drops the entries left by making the browsers, so that anything found below comes from
  // DoClose.
  platform().log.clear();
  for (const auto& browser : closing) {
    CefRefPtr<CefBrowser> wrapper = Fresh(browser);
    // False lets the engine go on with the close; the entry stays until OnBeforeClose.
    EXPECT_FALSE(handler_->DoClose(wrapper));
    EXPECT_TRUE(wrapper->HasOneRef());
  }
  // Runs anything DoClose might have posted, since a delayed request would otherwise go unnoticed.
  backend().RunPosted();
  EXPECT_THAT(platform().log, ::testing::IsEmpty())
      << "DoClose asked the engine for something";
  EXPECT_EQ(Kept(entries), std::vector<bool>(entries.size(), true));
}

INSTANTIATE_TEST_SUITE_P(Entries,
                         ShellHandlerDoCloseTest,
                         ::testing::Values(0, 1, 3));

TEST_F(ShellHandlerTest, HandlerGettersAnswerTheHandlerWithANewReference) {
  struct Getter {
    const char* name;
    // Each getter returns a different interface, so the answers are brought to their common base
    // to fit one table. The second argument receives a reference that outlives the lambda's own.
    std::function<CefBase*(ShellHandler*, CefRefPtr<CefBase>*)> get;
  };
  // A raw pointer, so it does not disturb the counts checked below.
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
    // The cast goes from the common base back to the whole object, so the comparison holds
    // whichever interface the answer came through.
    EXPECT_EQ(dynamic_cast<ShellHandler*>(answer), h);
    EXPECT_FALSE(handler_->HasOneRef()) << "answer holds no reference";
    // Until here the fixture and keep held one reference each; now only the fixture's should
    // remain.
    keep = nullptr;
    EXPECT_TRUE(handler_->HasOneRef()) << "answer's reference not balanced";
  }
}

// A page's pop-up opens in a window of its own with the opener's handler,
// which then keeps the run going until both have closed.
TEST_F(ShellHandlerTest, PopupOpensWithTheOpenersHandler) {
  ASSERT_TRUE(CefBrowserHost::CreateBrowser(CefWindowInfo(), handler_, "a.html",
                                            CefBrowserSettings(), nullptr));
  backend().RunPosted();
  cef_core::PopupRequest request;
  request.target_url = "b.html";
  request.disposition = WOD_NEW_POPUP;
  request.user_gesture = true;
  platform().log.clear();
  backend().View(1)->events().PopupRequested(request);
  EXPECT_EQ(CountInLog("CreateView pop-up b.html"), 1);
  ASSERT_NE(backend().View(2), nullptr);
  EXPECT_EQ(backend().View(2)->params().window_info.window_name, CefString());

  const auto close = [this](int id) {
    cef_core::BrowserEvents& events = backend().View(id)->events();
    events.CloseAsked();
    backend().RunPosted();
    events.PageAgreedToClose();
  };
  EXPECT_FALSE(EndsTheRun([&] { close(1); }));
  EXPECT_TRUE(EndsTheRun([&] { close(2); }));
}

}  // namespace
}  // namespace ravelune_test
