#include "web/src/WebStoreBackend.h"

#include <emscripten.h>

#include <cstdlib>
#include <vector>

#include "web/src/SaveRecord.h"

namespace centurion::web {
namespace {

// The page's side (web/page/shell.js, Module.centurionSave): the record read at start
// (null when there was none), why the page has no storage (null when it has), the
// record handed over for writing, the failure of an earlier write (null when none).
// clang-format off
EM_JS(char*, centurion_save_loaded, (), {
  const text = Module.centurionSave ? Module.centurionSave.loaded() : null;
  return text === null ? 0 : centurionNewString(text);
});
EM_JS(char*, centurion_save_unavailable, (), {
  const why = Module.centurionSave ? Module.centurionSave.unavailable() : "the page has no save storage";
  return why === null ? 0 : centurionNewString(why);
});
EM_JS(void, centurion_save_keep_aside, (const char* text), {
  Module.centurionSave.keepAside(UTF8ToString(text));
});
EM_JS(int, centurion_save_write, (const char* text), {
  return Module.centurionSave.write(UTF8ToString(text)) ? 1 : 0;
});
EM_JS(char*, centurion_save_failure, (), {
  const why = Module.centurionSave.takeFailure();
  return why === null ? 0 : centurionNewString(why);
});
// clang-format on

// A string the page allocated, taken over.
std::string Take(char* text) {
  std::string taken = text ? text : "";
  std::free(text);
  return taken;
}

}  // namespace

rt::LoadResult WebStoreBackend::Load(const rt::StoreLog& log) {
  rt::LoadResult result;
  if (char* why = centurion_save_unavailable()) {
    available_ = false;
    result.available = false;
    log(LogLevel::Error,
        "saves: this browser keeps nothing for the page (" + Take(why) + "); the game runs without saving");
    return result;
  }
  char* loaded = centurion_save_loaded();
  if (!loaded) return result;  // a first visit
  const std::string text = Take(loaded);
  std::string error;
  std::optional<std::vector<rt::Entry>> entries = DecodeSaveRecord(text, &error);
  if (!entries) {
    centurion_save_keep_aside(text.c_str());
    log(LogLevel::Error, "saves: the save in this browser is damaged (" + error +
                             "); it is kept aside and the game starts afresh");
    return result;
  }
  for (const rt::Entry& entry : *entries) state_.insert_or_assign(entry.key, entry);
  result.entries = std::move(*entries);
  return result;
}

rt::CommitResult WebStoreBackend::Commit(const rt::StoreBatch& batch, const rt::StoreLog&) {
  if (!available_) return {false, "saves: this browser keeps nothing for the page"};
  rt::ApplyBatch(state_, batch);
  std::vector<rt::Entry> entries;
  entries.reserve(state_.size());
  for (const auto& [key, entry] : state_) entries.push_back(entry);
  // An earlier write's failure fails this commit; the state written now is whole, so the
  // retry needs nothing more than this write.
  std::string failure = Take(centurion_save_failure());
  if (!centurion_save_write(EncodeSaveRecord(entries).c_str()) && failure.empty())
    failure = "the browser refused to write the save";
  if (!failure.empty()) return {false, "saves: " + failure};
  return {};
}

}  // namespace centurion::web
