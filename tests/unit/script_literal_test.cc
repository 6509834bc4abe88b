#include "cef/backend_qt/base/script_literal.h"

#include <gtest/gtest.h>

namespace ravelune_test {
namespace {

TEST(ScriptLiteralTest, EscapesEverythingThatCouldEndTheLiteral) {
  struct Case {
    const char16_t* text;
    const char* literal;
  };
  const Case cases[] = {
      {u"file:///app/x.js", "\"file:///app/x.js\""},
      {u"a\"b'c\\d", "\"a\\u0022b'c\\u005cd\""},
      {u"line\nnext\r\u2028\u2029", "\"line\\u000anext\\u000d\\u2028\\u2029\""},
      {u"</script><!--", "\"\\u003c/script>\\u003c!--\""},
      {u"\u00e9\U0001F600", "\"\\u00e9\\ud83d\\ude00\""},
      {u"", "\"\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(backend_qt::ScriptLiteral(QString::fromUtf16(c.text)),
              QString::fromLatin1(c.literal))
        << c.literal;
  }
}

}  // namespace
}  // namespace ravelune_test
