#pragma once
// A backend that keeps nothing: every run starts empty and every commit succeeds.
// Serves tests and the driver's default `--memory`.

#include "runtime/store/StoreBackend.h"

namespace centurion::rt {

class MemoryBackend final : public StoreBackend {
 public:
  LoadResult Load(const StoreLog& log) override;
  CommitResult Commit(const StoreBatch& batch, const StoreLog& log) override;
};

}  // namespace centurion::rt
