/*
 * Answers a whole-file read early, checking the look's error before the entry's kind.
 */
#include "platform/shared/FileLook.h"

namespace vm::platform::shared {

std::optional<FileContent> answerBeforeOpening(const Entry& entry) {
  using State = FileContent::State;
  if (!entry.error.ok()) return FileContent{State::Unreadable, {}, entry.error};
  // A missing entry gives a default-constructed FileContent, not an Unreadable one.
  if (entry.kind == EntryKind::Missing) return FileContent{};
  if (entry.kind != EntryKind::File) return FileContent{State::NotRegular, {}, {FileProblem::NotRegular, {}}};
  return std::nullopt;
}

}  // namespace vm::platform::shared
