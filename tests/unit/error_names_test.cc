// The one table of the engine's error names and numbers that the views
// share: a view that reads only a name finds the number the client gets.

#include <gtest/gtest.h>

#include <string>

#include "cef/core/error_names.h"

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

}  // namespace
}  // namespace ravelune_test
