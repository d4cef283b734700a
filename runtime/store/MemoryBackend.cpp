/*
 * Returns default results and ignores the batch, so nothing outlives the process.
 */
#include "runtime/store/MemoryBackend.h"

namespace centurion::rt {

LoadResult MemoryBackend::Load(const StoreLog&) { return {}; }

CommitResult MemoryBackend::Commit(const StoreBatch&, const StoreLog&) { return {}; }

}  // namespace centurion::rt
