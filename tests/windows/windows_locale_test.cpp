// The Windows platform layer's locale: the variables a POSIX shell sets
// decide first, as elsewhere; else Windows' own settings.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "platform/Locale.h"
#include "windows/Variable.h"

namespace vm::test {
namespace {

// Every variable that could decide, unset for the test.
struct NoLocaleVariables {
  ScopedVariable all{L"LC_ALL", L""}, messages{L"LC_MESSAGES", L""}, ctype{L"LC_CTYPE", L""}, lang{L"LANG", L""};
};

TEST(WindowsLocaleTest, AVariablesCharacterSetDecidesTheTerminalsEncoding) {
  NoLocaleVariables none;
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    std::string codeset;
  };
  const Case cases[] = {
      {L"LANG", L"zh_CN.GBK", "GBK"},
      {L"LC_CTYPE", L"zh_CN.UTF-8@latin", "UTF-8"},
      {L"LC_ALL", L"zh_CN", ""},  // a name without a character set says none
  };
  for (const Case& c : cases) {
    ScopedVariable v(c.name, c.value);
    EXPECT_EQ(platform::terminalCodeset(), c.codeset) << c.value;
  }
}

// The tests' standard output is no console: the ANSI code page counts.
TEST(WindowsLocaleTest, WithoutVariablesTheCodePageDecides) {
  NoLocaleVariables none;
  EXPECT_EQ(platform::terminalCodeset(), "CP" + std::to_string(GetACP()));
}

TEST(WindowsLocaleTest, TheMessagesLocaleIsAVariableElseTheUsersLocaleInPosixForm) {
  NoLocaleVariables none;
  {
    ScopedVariable v(L"LC_MESSAGES", L"zh_TW.UTF-8");
    EXPECT_EQ(platform::messagesLocaleName(), "zh_TW.UTF-8");
  }
  wchar_t name[LOCALE_NAME_MAX_LENGTH];
  ASSERT_NE(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 0);
  std::string expected;
  for (const wchar_t* c = name; *c != L'\0'; ++c) expected.push_back(*c == L'-' ? '_' : static_cast<char>(*c));
  EXPECT_EQ(platform::messagesLocaleName(), expected);
  EXPECT_EQ(expected.find('-'), std::string::npos);
}

}  // namespace
}  // namespace vm::test
