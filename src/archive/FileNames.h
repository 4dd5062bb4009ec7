#pragma once

#include <string>
#include <string_view>

namespace vm {

// The file of the archive that holds the value of `key`: system_<key>.wxov
// ("HP" is system_HP.wxov). Players' archives hold these names.
inline std::string archiveFileName(std::string_view key) {
  std::string name = "system_";
  name += key;
  name += ".wxov";
  return name;
}

}  // namespace vm
