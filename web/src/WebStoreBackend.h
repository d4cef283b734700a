#pragma once
// The preference store's backend in a browser: the whole committed state as one
// IndexedDB record (SaveRecord), in a database of this game's own, so nothing another
// game of the same site stores can touch it.
//
// - Load takes the record the page read before the game started (web/page/shell.js);
//   a damaged record is kept aside under a name of its own, with one error line, and
//   the game starts empty. Where the browser keeps no data for the page (storage
//   refused, a private window without IndexedDB), the game runs on in memory, said once.
// - Commit writes the whole new state as one record in one IndexedDB transaction, so a
//   closed tab or a killed browser leaves either the record before or the one after.
//   IndexedDB answers later: a commit is durable once its transaction completes, and a
//   failed transaction fails the next commit (one episode, retried with the newest state).
// The writer runs on the game thread here (no threads in the page), at the end of a
// frame, at most every 100 ms.

#include <string>

#include "runtime/store/StoreBackend.h"

namespace centurion::web {

class WebStoreBackend final : public rt::StoreBackend {
 public:
  rt::LoadResult Load(const rt::StoreLog& log) override;
  rt::CommitResult Commit(const rt::StoreBatch& batch, const rt::StoreLog& log) override;

 private:
  rt::EntryMap state_;
  bool available_ = true;
};

}  // namespace centurion::web
