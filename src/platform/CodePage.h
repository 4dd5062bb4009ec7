#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vm::platform {

// How many bytes of `rest` (never empty) make up the sequence at its start
// that could not be converted.
using BadSequenceLength = std::size_t (*)(std::string_view rest);

// Conversion between UTF-8 and the GBK code page. A sequence that cannot be
// converted becomes one "?", and the conversion goes on after the
// `badLength(rest)` bytes it took.
std::string utf8ToGbk(std::string_view utf8, BadSequenceLength badLength);
std::string gbkToUtf8(std::string_view gbk, BadSequenceLength badLength);

}  // namespace vm::platform
