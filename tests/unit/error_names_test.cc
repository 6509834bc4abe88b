// The one table of the engine's error names and numbers that the views
// share: a view that reads only a name finds the number the client gets.

#include <gtest/gtest.h>

#include <string>

#include "cef/core/error_names.h"
#include "cef/core/load_failure.h"

namespace ravelune_test {
namespace {

struct NamedCode {
  const char* name;
  int code;
};

const NamedCode kKnown[] = {
    {"ERR_ABORTED", -3},
    {"ERR_FILE_NOT_FOUND", -6},
    {"ERR_ACCESS_DENIED", -10},
    {"ERR_BLOCKED_BY_CLIENT", -20},
    {"ERR_CONNECTION_REFUSED", -102},
    {"ERR_NAME_NOT_RESOLVED", -105},
    {"ERR_UNSAFE_PORT", -312},
    {"ERR_HTTP_RESPONSE_CODE_FAILURE", -379},
};

TEST(ErrorNamesTest, NamesAndNumbersMatchBothWays) {
  for (const NamedCode& known : kKnown) {
    SCOPED_TRACE(known.name);
    EXPECT_EQ(cef_core::ErrorCodeForName(known.name), known.code);
    EXPECT_EQ(cef_core::ErrorShortName(known.code), known.name);
  }
}

TEST(ErrorNamesTest, UnknownNamesAndNumbersGetTheGenericOnes) {
  for (const char* name : {"", "ERR_NO_SUCH_THING", "err_file_not_found",
                           "net::ERR_FILE_NOT_FOUND"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(cef_core::ErrorCodeForName(name), ERR_FAILED);
  }
  EXPECT_EQ(cef_core::ErrorShortName(-99999), "ERR_<unknown>");
  EXPECT_EQ(cef_core::ErrorShortName(1), "ERR_<unknown>");
}

// Every entry of the list names its own number, both ways.
TEST(ErrorNamesTest, EveryListedErrorRoundTrips) {
  const NamedCode kListed[] = {
#define NET_ERROR(name, number) {"ERR_" #name, number},
#include "include/internal/cef_net_error_list.h"
#undef NET_ERROR
  };
  for (const NamedCode& listed : kListed) {
    SCOPED_TRACE(listed.name);
    EXPECT_EQ(cef_core::ErrorCodeForName(listed.name), listed.code);
    EXPECT_EQ(cef_core::ErrorShortName(listed.code), listed.name);
  }
}

// The engine's own name for an error wins over the list, so that a code
// the list lacks still reaches the client by name.
TEST(ErrorNamesTest, EnginesOwnTextNamesTheError) {
  struct Case {
    int code;
    const char* engine_text;
    const char* expected;
  };
  const Case kCases[] = {
      {-6, "net::ERR_FILE_NOT_FOUND", "ERR_FILE_NOT_FOUND"},
      {-800, "net::ERR_SOMETHING_NEW", "ERR_SOMETHING_NEW"},
      {-800, "ERR_SOMETHING_NEW", "ERR_SOMETHING_NEW"},
      {-6, "", "ERR_FILE_NOT_FOUND"},
      {-800, "", "ERR_<unknown>"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.engine_text);
    EXPECT_EQ(cef_core::ErrorShortName(c.code, c.engine_text), c.expected);
    const cef_core::LoadFailure failure(static_cast<cef_errorcode_t>(c.code),
                                        "file:///a.html", cef_core::FrameInfo(),
                                        c.engine_text);
    EXPECT_EQ(failure.error_name.ToString(), c.expected);
    EXPECT_EQ(failure.error_code, c.code);
    EXPECT_EQ(failure.failed_url.ToString(), "file:///a.html");
  }
}

}  // namespace
}  // namespace ravelune_test
