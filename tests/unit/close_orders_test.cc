// Every order in which the engine and the user may act on a close, played
// on the real core over the recording backend: after each step, the close
// rules are checked against what the client and the platform were told.
// The engine's reports that it orders itself (a dialog returns after it
// opened, a prompt's answer before its return, an agreement after its
// request) keep their order; everything else is tried in every order,
// within a small budget of each kind of step per browser.

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "tests/unit/recording_backend.h"

namespace ravelune_test {
namespace {

enum class Act {
  kRunPosted,
  kUserCloses,
  kClientCloses,
  kClientForcesClose,
  kEngineAsksUser,
  kEngineAgreesAtOnce,
  kUserStays,
  kUserLeaves,
  kEngineEndsLeftPage,
  kEngineEndsRefusedPage,
  kPageClosesItself,
  kHangTimerFires,
  kAlertAnswered,
  kCancelledDialogReturns,
  kPageShowsAlert,
  kTitleChanges,
  kShutdown,
};

const char* NameOf(Act act) {
  switch (act) {
    case Act::kRunPosted:
      return "posted task runs";
    case Act::kUserCloses:
      return "user closes";
    case Act::kClientCloses:
      return "client closes";
    case Act::kClientForcesClose:
      return "client forces close";
    case Act::kEngineAsksUser:
      return "engine shows leave-page prompt";
    case Act::kEngineAgreesAtOnce:
      return "page has nothing to ask";
    case Act::kUserStays:
      return "user answers stay";
    case Act::kUserLeaves:
      return "user answers leave";
    case Act::kEngineEndsLeftPage:
      return "engine ends the page left";
    case Act::kEngineEndsRefusedPage:
      return "engine ends the page after stay";
    case Act::kPageClosesItself:
      return "page calls window.close()";
    case Act::kHangTimerFires:
      return "hang timer fires";
    case Act::kAlertAnswered:
      return "user answers alert";
    case Act::kCancelledDialogReturns:
      return "cancelled dialog returns";
    case Act::kPageShowsAlert:
      return "page shows another alert";
    case Act::kTitleChanges:
      return "title changes";
    case Act::kShutdown:
      return "CefShutdown";
  }
  return "?";
}

struct Step {
  Act act;
  int browser;
};

std::string Describe(const std::vector<Step>& path) {
  std::string text;
  for (const Step& step : path) {
    if (!text.empty())
      text += ", ";
    text += NameOf(step.act);
    if (step.act != Act::kRunPosted && step.act != Act::kShutdown)
      text += " " + std::to_string(step.browser);
  }
  return text.empty() ? "(nothing)" : text;
}

// What may happen to each browser in one scenario, at most this often on
// one path.
struct Budget {
  bool asks_before_leaving = false;
  int user_closes = 0;
  int client_closes = 0;
  int forced_closes = 0;
  int late_ends = 0;
  int own_closes = 0;
  int title_changes = 0;
  // The page shows alert after alert, stuck in a loop of them: it never
  // answers a close request, only the hang timer ends it.
  int alerts = 0;
};

struct Scenario {
  const char* name;
  std::array<Budget, 2> budgets;
  // Browser 2 is a pop-up of browser 1.
  bool popup = false;
  // Browser 2 shows an alert from the start.
  bool popup_alert = false;
  // The client's DoClose keeps the browser the first time it is asked.
  bool client_keeps_first = false;
  bool shutdown = false;
};

// The engine's side of one browser, and what its user and page have done.
struct PageModel {
  Budget left;
  bool created = false;
  bool closed = false;
  bool view_alive = false;
  bool hidden = false;
  bool timer_running = false;
  // The page called window.close(), which the page reads back as
  // window.closed from then on.
  bool closed_itself = false;
  int unanswered_requests = 0;
  bool prompt_up = false;
  bool prompt_cancelled = false;
  bool alert_up = false;
  bool alert_cancelled = false;
  int ends_due = 0;
  // The engine may still end a page whose user chose to stay.
  int refused_ends_possible = 0;
  // The user answered "stay" and nobody asked for a close since.
  bool stayed = false;
  // The user asked for a close and has not chosen to stay since.
  bool user_close_pending = false;
  // The client asked for the close: it may go ahead of an answer the user
  // gave meanwhile.
  bool client_closing = false;
  int do_close_calls = 0;
  CefRefPtr<CefBrowser> browser;
};

class Explorer;

// The program's part: keeps its browsers and ends the run when the last
// one has closed, as the shell's handler does; each call goes to the
// explorer's checks.
class CheckingClient : public CefClient,
                       public CefLifeSpanHandler,
                       public CefDisplayHandler {
 public:
  explicit CheckingClient(Explorer& explorer) : explorer_(explorer) {}

  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override { return this; }
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override { return this; }

  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override;

 private:
  Explorer& explorer_;

  IMPLEMENT_REFCOUNTING(CheckingClient);
};

class Explorer {
 public:
  explicit Explorer(const Scenario& scenario) : scenario_(scenario) {}

  // Plays every path; the first broken rule ends the exploration.
  void Run() {
    std::vector<Step> path;
    Explore(path);
  }

  const std::string& failure() const { return failure_; }
  long paths() const { return paths_; }

  void Broke(const std::string& rule) {
    if (broken_.empty())
      broken_ = rule;
  }

  PageModel& Page(int id) { return pages_[id - 1]; }
  int live_browsers = 0;
  int quits = 0;

  void AfterCreated(CefRefPtr<CefBrowser> browser) {
    PageModel& page = Page(browser->GetIdentifier());
    if (page.created)
      Broke("OnAfterCreated twice");
    page.created = true;
    // The window is on screen before the client hears of it.
    page.view_alive = true;
    page.browser = browser;
    ++live_browsers;
  }

  bool DoClose(CefRefPtr<CefBrowser> browser) {
    PageModel& page = Page(browser->GetIdentifier());
    if (!page.created || page.closed || page.hidden)
      Broke("DoClose for a browser not open");
    return scenario_.client_keeps_first && page.do_close_calls++ == 0;
  }

  void BeforeClose(CefRefPtr<CefBrowser> browser) {
    PageModel& page = Page(browser->GetIdentifier());
    if (!page.created)
      Broke("OnBeforeClose before OnAfterCreated");
    if (page.closed)
      Broke("OnBeforeClose twice");
    if (backend().View(browser->GetIdentifier()))
      Broke("OnBeforeClose while the window is still there");
    page.closed = true;
    page.browser = nullptr;
    if (--live_browsers == 0)
      ++quits;
  }

  void TitleChanged(CefRefPtr<CefBrowser> browser) {
    const PageModel& page = Page(browser->GetIdentifier());
    if (page.closed || page.hidden)
      Broke("the client told of a browser being closed");
  }

 private:
  static RecordingPlatform& platform() { return RecordingPlatform::Get(); }
  static RecordingBackend& backend() { return *platform().backend; }

  int browser_count() const { return scenario_.popup ? 2 : 1; }

  void Explore(std::vector<Step>& path) {
    if (!failure_.empty())
      return;
    std::vector<Step> next;
    const bool ok = Replay(path, &next);
    if (!ok) {
      failure_ = broken_ + "; after: " + Describe(path);
      return;
    }
    if (next.empty()) {
      ++paths_;
      return;
    }
    for (const Step& step : next) {
      path.push_back(step);
      Explore(path);
      path.pop_back();
      if (!failure_.empty())
        return;
    }
  }

  // Starts afresh, plays |path| with the rules checked after each step,
  // and lists what may come next. False when a rule broke.
  bool Replay(const std::vector<Step>& path, std::vector<Step>* next) {
    broken_.clear();
    pages_ = {};
    for (int id = 1; id <= browser_count(); ++id)
      Page(id).left = scenario_.budgets[id - 1];
    live_browsers = 0;
    quits = 0;
    shut_down_ = false;
    log_read_ = 0;
    platform() = RecordingPlatform();
    if (!CefInitialize(CefMainArgs(), CefSettings(), nullptr, nullptr)) {
      Broke("CefInitialize failed");
      return false;
    }
    CefRefPtr<CheckingClient> client = new CheckingClient(*this);
    CefBrowserHost::CreateBrowser(CefWindowInfo(), client, "a.html",
                                  CefBrowserSettings(), nullptr);
    backend().RunPosted();
    if (scenario_.popup) {
      cef_core::PopupRequest request;
      request.target_url = "b.html";
      backend().View(1)->events().PopupRequested(request);
      backend().RunPosted();
    }
    ReadLog();
    if (scenario_.popup_alert) {
      Page(2).alert_up = true;
      Events(2).DialogOpened(false);
      backend().RunPosted();
    }
    bool ok = broken_.empty();
    for (const Step& step : path) {
      if (!ok)
        break;
      Play(step);
      ReadLog();
      CheckQuiescent();
      ok = broken_.empty();
    }
    if (ok)
      ListNext(next);
    if (!shut_down_)
      CefShutdown();
    for (PageModel& page : pages_)
      page.browser = nullptr;
    return ok;
  }

  cef_core::BrowserEvents& Events(int id) {
    return backend().View(id)->events();
  }

  // What the view reports when the engine closes the window: whether the
  // page called window.close(), which it reads back from then on.
  void EngineClosesWindow(int id) {
    if (Page(id).closed_itself)
      Events(id).PageAskedToClose();
    else
      Events(id).PageAgreedToClose();
  }

  void Play(const Step& step) {
    if (step.act == Act::kRunPosted) {
      backend().RunOnePosted();
      return;
    }
    if (step.act == Act::kShutdown) {
      shut_down_ = true;
      CefShutdown();
      return;
    }
    PageModel& page = Page(step.browser);
    switch (step.act) {
      case Act::kRunPosted:
      case Act::kShutdown:
        return;
      case Act::kUserCloses:
        --page.left.user_closes;
        page.stayed = false;
        page.user_close_pending = true;
        Events(step.browser).CloseAsked();
        return;
      case Act::kClientCloses:
      case Act::kClientForcesClose: {
        const bool force = step.act == Act::kClientForcesClose;
        --(force ? page.left.forced_closes : page.left.client_closes);
        page.stayed = false;
        page.client_closing = true;
        page.browser->GetHost()->CloseBrowser(force);
        return;
      }
      case Act::kEngineAsksUser:
        --page.unanswered_requests;
        page.prompt_up = Events(step.browser).DialogOpened(true);
        page.prompt_cancelled = false;
        return;
      case Act::kEngineAgreesAtOnce:
        --page.unanswered_requests;
        EngineClosesWindow(step.browser);
        return;
      case Act::kUserStays:
        page.prompt_up = false;
        page.stayed = true;
        page.user_close_pending = false;
        page.refused_ends_possible = page.left.late_ends;
        Events(step.browser).PageRefusedToClose();
        Events(step.browser).DialogReturned();
        return;
      case Act::kUserLeaves:
        page.prompt_up = false;
        page.stayed = false;
        ++page.ends_due;
        Events(step.browser).DialogReturned();
        return;
      case Act::kEngineEndsLeftPage:
        --page.ends_due;
        EngineClosesWindow(step.browser);
        return;
      case Act::kEngineEndsRefusedPage:
        --page.refused_ends_possible;
        --page.left.late_ends;
        EngineClosesWindow(step.browser);
        return;
      case Act::kPageClosesItself:
        --page.left.own_closes;
        page.stayed = false;
        page.closed_itself = true;
        EngineClosesWindow(step.browser);
        return;
      case Act::kHangTimerFires:
        page.timer_running = false;
        Events(step.browser).HangTimerFired();
        return;
      case Act::kAlertAnswered:
        page.alert_up = false;
        Events(step.browser).DialogReturned();
        return;
      case Act::kCancelledDialogReturns:
        // The view tells a leave-page prompt that a close cancelled from
        // the user's "stay".
        if (page.prompt_up && page.prompt_cancelled)
          page.prompt_up = false;
        else
          page.alert_up = false;
        Events(step.browser).DialogReturned();
        return;
      case Act::kPageShowsAlert:
        --page.left.alerts;
        page.alert_up = Events(step.browser).DialogOpened(false);
        page.alert_cancelled = false;
        if (page.alert_up && page.user_close_pending &&
            page.unanswered_requests > 0) {
          Broke("a dialog shown while its window's close was waited for");
        }
        return;
      case Act::kTitleChanges:
        --page.left.title_changes;
        Events(step.browser).TitleChanged("title");
        return;
    }
  }

  // Follows what the core asked of the platform.
  void ReadLog() {
    const std::vector<std::string>& log = platform().log;
    for (; log_read_ < log.size(); ++log_read_) {
      const std::string& entry = log[log_read_];
      if (entry.rfind("view", 0) != 0 || !std::isdigit(entry[4]))
        continue;
      const size_t dot = entry.find('.');
      PageModel& page = Page(std::stoi(entry.substr(4, dot - 4)));
      const std::string call = entry.substr(dot + 1);
      if (call == "RequestPageClose") {
        ++page.unanswered_requests;
      } else if (call == "StartHangTimer") {
        page.timer_running = true;
      } else if (call == "StopHangTimer") {
        page.timer_running = false;
      } else if (call == "Hide") {
        page.hidden = true;
      } else if (call == "CancelDialogs") {
        page.prompt_cancelled = page.prompt_up;
        page.alert_cancelled = page.alert_up;
      } else if (call == "destroyed") {
        page.view_alive = false;
        page.timer_running = false;
        if (shut_down_)
          continue;
        if (page.prompt_up || page.alert_up)
          Broke("a window destroyed while its dialog is up");
        if (page.stayed && !page.client_closing)
          Broke("a page destroyed after its user chose to stay");
      }
    }
  }

  // Once the engine and the user have answered everything, no close may be
  // left waiting: no hidden window still there, no hang timer running.
  void CheckQuiescent() {
    if (shut_down_) {
      for (int id = 1; id <= browser_count(); ++id) {
        if (Page(id).view_alive)
          Broke("a window outlived CefShutdown");
      }
      return;
    }
    if (backend().has_posted())
      return;
    for (int id = 1; id <= browser_count(); ++id) {
      const PageModel& page = Page(id);
      // A page stuck in its loop of alerts answers no request.
      const bool looping = scenario_.budgets[id - 1].alerts > 0;
      if ((page.unanswered_requests && !looping) || page.ends_due ||
          page.prompt_up || page.alert_up) {
        return;
      }
    }
    for (int id = 1; id <= browser_count(); ++id) {
      const PageModel& page = Page(id);
      const bool looping = scenario_.budgets[id - 1].alerts > 0;
      if (looping && page.unanswered_requests) {
        // Only the hang timer can end it, and it must.
        if (page.view_alive && page.user_close_pending && !page.hidden &&
            !page.timer_running) {
          Broke("a page looping dialogs held its close");
        }
        continue;
      }
      if (page.view_alive && (page.hidden || page.timer_running))
        Broke("a close left waiting once everything was answered");
    }
    const bool all_closed = live_browsers == 0;
    if (quits != (all_closed ? 1 : 0))
      Broke("the run did not end exactly once with the last browser");
  }

  void ListNext(std::vector<Step>* next) {
    if (shut_down_)
      return;
    if (backend().has_posted())
      next->push_back({Act::kRunPosted, 0});
    bool any_dialog = false;
    for (int id = 1; id <= browser_count(); ++id)
      any_dialog |= Page(id).prompt_up || Page(id).alert_up;
    for (int id = 1; id <= browser_count(); ++id) {
      const PageModel& page = Page(id);
      if (!page.view_alive)
        continue;
      auto add = [&](Act act, bool when) {
        if (when)
          next->push_back({act, id});
      };
      const bool dialog_up = page.prompt_up || page.alert_up;
      add(Act::kUserCloses, page.left.user_closes > 0);
      add(Act::kClientCloses, page.left.client_closes > 0 && page.browser);
      add(Act::kClientForcesClose, page.left.forced_closes > 0 && page.browser);
      // A page answers a request once its own dialogs are out of the way,
      // unless it is stuck in its loop of alerts.
      const bool can_answer = page.unanswered_requests > 0 && !dialog_up &&
                              scenario_.budgets[id - 1].alerts == 0;
      add(Act::kEngineAsksUser, can_answer && page.left.asks_before_leaving);
      add(Act::kEngineAgreesAtOnce,
          can_answer && !page.left.asks_before_leaving);
      add(Act::kUserStays, page.prompt_up && !page.prompt_cancelled);
      add(Act::kUserLeaves, page.prompt_up && !page.prompt_cancelled);
      add(Act::kEngineEndsLeftPage, page.ends_due > 0);
      add(Act::kEngineEndsRefusedPage, page.refused_ends_possible > 0);
      add(Act::kPageClosesItself, page.left.own_closes > 0 && !dialog_up);
      add(Act::kHangTimerFires, page.timer_running);
      add(Act::kAlertAnswered, page.alert_up && !page.alert_cancelled);
      add(Act::kCancelledDialogReturns,
          (page.prompt_up && page.prompt_cancelled) ||
              (page.alert_up && page.alert_cancelled));
      add(Act::kTitleChanges, page.left.title_changes > 0);
      add(Act::kPageShowsAlert, page.left.alerts > 0 && !dialog_up);
    }
    // The client shuts down from its own loop, which no dialog holds.
    if (scenario_.shutdown && !any_dialog)
      next->push_back({Act::kShutdown, 0});
  }

  const Scenario& scenario_;
  std::array<PageModel, 2> pages_;
  bool shut_down_ = false;
  size_t log_read_ = 0;
  std::string broken_;
  std::string failure_;
  long paths_ = 0;
};

void CheckingClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  explorer_.AfterCreated(browser);
}

bool CheckingClient::DoClose(CefRefPtr<CefBrowser> browser) {
  return explorer_.DoClose(browser);
}

void CheckingClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  explorer_.BeforeClose(browser);
}

void CheckingClient::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                   const CefString& title) {
  explorer_.TitleChanged(browser);
}

Budget Asking(int user_closes, int late_ends) {
  Budget budget;
  budget.asks_before_leaving = true;
  budget.user_closes = user_closes;
  budget.late_ends = late_ends;
  return budget;
}

const Scenario kScenarios[] = {
    []() {
      Scenario s{"prompt_answered_then_closed_again"};
      s.budgets[0] = Asking(2, 1);
      s.budgets[0].title_changes = 1;
      return s;
    }(),
    []() {
      Scenario s{"page_closes_itself_after_stay"};
      s.budgets[0] = Asking(1, 1);
      s.budgets[0].own_closes = 1;
      return s;
    }(),
    []() {
      Scenario s{"another_pages_dialog_up_meanwhile"};
      s.popup = true;
      s.popup_alert = true;
      s.budgets[0] = Asking(1, 1);
      s.budgets[0].title_changes = 1;
      return s;
    }(),
    []() {
      Scenario s{"popup_closing_last"};
      s.popup = true;
      s.budgets[0].user_closes = 1;
      s.budgets[1] = Asking(1, 1);
      return s;
    }(),
    []() {
      Scenario s{"client_keeps_the_browser_then_closes_it"};
      s.client_keeps_first = true;
      s.budgets[0] = Asking(1, 1);
      s.budgets[0].client_closes = 1;
      return s;
    }(),
    []() {
      Scenario s{"forced_close_meanwhile"};
      s.budgets[0] = Asking(1, 1);
      s.budgets[0].forced_closes = 1;
      s.budgets[0].title_changes = 1;
      return s;
    }(),
    []() {
      Scenario s{"own_dialog_up_when_closed"};
      s.popup = true;
      s.popup_alert = true;
      s.budgets[1] = Asking(1, 1);
      s.budgets[1].title_changes = 1;
      return s;
    }(),
    []() {
      Scenario s{"page_loops_alerts"};
      s.budgets[0].user_closes = 2;
      s.budgets[0].alerts = 3;
      s.budgets[0].title_changes = 1;
      return s;
    }(),
    []() {
      Scenario s{"popup_loops_alerts"};
      s.popup = true;
      s.budgets[0].user_closes = 1;
      s.budgets[1].user_closes = 1;
      s.budgets[1].alerts = 2;
      return s;
    }(),
    []() {
      Scenario s{"shutdown_with_pages_open"};
      s.popup = true;
      s.shutdown = true;
      s.budgets[0] = Asking(1, 1);
      s.budgets[1].user_closes = 1;
      return s;
    }(),
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.name;
}

class CloseOrdersTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(CloseOrdersTest, EveryOrderKeepsTheCloseRules) {
  Explorer explorer(GetParam());
  explorer.Run();
  EXPECT_EQ(explorer.failure(), "");
  // An exploration that played nothing would prove nothing.
  EXPECT_GT(explorer.paths(), 0);
  RecordProperty("paths", static_cast<int>(explorer.paths()));
}

INSTANTIATE_TEST_SUITE_P(Scenarios,
                         CloseOrdersTest,
                         ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ravelune_test
