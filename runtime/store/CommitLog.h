#pragma once
// A log of the store's commits for crash tests: one line "begin <digest>" before each
// commit attempt and "done <digest>" after it is durable (digests as 16 hex digits, the
// store's DigestOf). Each line is one write(2) to a file opened for appending, so a
// process killed at any moment leaves only whole lines, and a "done" line is never
// written before its commit is durable.

#include <string>

#include "runtime/store/PrefStore.h"

namespace centurion::rt {

// Adds the logging hooks to `options`; false with the reason when the file cannot be
// opened (it is created 0600 if missing) or is no place to write: the same checks as
// for a save (no symbolic link, a regular file of the user's own that only they can
// write, in a folder nobody else can plant files in).
bool AttachCommitLog(PrefStoreOptions& options, const std::string& path, std::string* error);

}  // namespace centurion::rt
