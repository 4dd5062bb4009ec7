#include "app/RecordedInput.h"

#include <algorithm>

namespace vm {

bool RecordedInput::more(std::string& into) {
  while (left_ > 0) {
    if (leftInRecord_ > 0) {
      const std::size_t n = scanner_.takeSome(std::min(leftInRecord_, left_), into);
      if (n == 0) break;
      leftInRecord_ -= n;
      left_ -= n;
      if (leftInRecord_ == 0 && scanner_.take(0, nullptr) != RecordScanner::Body::Whole) left_ = 0;
      return true;
    }
    if (scanner_.line() != RecordScanner::Line::Words) break;
    const std::vector<std::string>& w = scanner_.words();
    const std::optional<int> count = w.empty() ? std::nullopt : recordNumber(w.back());
    if (w.size() == 2 && w[0] == "input" && count) {
      leftInRecord_ = static_cast<std::uint64_t>(*count);
      if (leftInRecord_ == 0 && scanner_.take(0, nullptr) != RecordScanner::Body::Whole) break;
    } else if (w.size() == 3 && (w[0] == "file" || w[0] == "slot" || w[0] == "final") && count) {
      // The other records with bytes (Recording.h): skipped whole, whatever
      // their bytes look like.
      if (scanner_.take(static_cast<std::uint64_t>(*count), nullptr) != RecordScanner::Body::Whole) break;
    }
    // The format line and the records without bytes hold no input.
  }
  left_ = 0;
  return false;
}

}  // namespace vm
