#pragma once

#include <stdlib.h>

#include <string>

namespace vm::test {

// Sets an environment variable for one test ("" unsets it) and puts back
// what it was.
class ScopedVariable {
 public:
  ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) {
    if (const wchar_t* old = _wgetenv(name)) {
      old_ = old;
      had_ = true;
    }
    _wputenv_s(name, value);
  }
  ~ScopedVariable() { _wputenv_s(name_, had_ ? old_.c_str() : L""); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const wchar_t* name_;
  std::wstring old_;
  bool had_ = false;
};

}  // namespace vm::test
