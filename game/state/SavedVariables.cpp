/*
 * Copies the player variables to and from the preference store, either as one whole set or as
 * numbered sets whose keys end in the index. Variables::ForEach drives each save, load and
 * listing, and a flag of 1 beside a set marks it as saved; loading without that flag leaves the
 * variables alone. The unnumbered set uses slots resolved once per store and remembers its last
 * save, which lets SaveVariablesIfChanged skip a needless one. Slot cache, last save and extra
 * variables are all kept per thread.
 */
#include "game/state/SavedVariables.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/VariableRegistry.h"
#include "game/state/VariableSnapshot.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr std::string_view kFlagKey = "savedVariable";
constexpr std::string_view kNoSavedData =
    "NO SAVED DATA, PLEASE SAVE YOUR DATA BEFORE YOU TRY AND LOAD ANY INFORMATION";

std::vector<UnstoredVariable>& ExtraVariables() {
  thread_local std::vector<UnstoredVariable> extra;
  return extra;
}

// The name the store's kinds go by in ReturnType.
std::string_view TypeName(const float&) { return "float"; }
std::string_view TypeName(const std::int32_t&) { return "int"; }
std::string_view TypeName(const std::string&) { return "string"; }

// The whole-set keys resolved to slots of one store, in Variables::ForEach order.
// The store object changes between runs of the game in one process (and a new one
// may reuse the old address), so the cache is keyed by the store's instance id.
struct ResolvedSlots {
  std::uint64_t storeId = 0;
  std::vector<PreferenceStore::Slot> variables;
  PreferenceStore::Slot flag = 0;
};

const ResolvedSlots& SlotsOf(PreferenceStore& store) {
  thread_local ResolvedSlots cache;
  // Slots belong to one store instance, so a different id means resolving them all again. The old
  // ones are cleared first because the loop appends.
  if (cache.storeId != store.instanceId()) {
    cache.variables.clear();
    Variables::ForEach(
        [&](std::string_view name, const auto&) { cache.variables.push_back(store.Resolve(name)); });
    cache.flag = store.Resolve(kFlagKey);
    // Set last, so the cache counts as valid only once its slots are resolved.
    cache.storeId = store.instanceId();
  }
  return cache;
}

// What the store held after this thread's last whole-set save into it: the
// variables' values then and the store's change count right after.
struct LastSave {
  std::uint64_t storeId = 0;
  std::uint64_t storeChanges = 0;
  VariableSnapshot values;
};

// Written only by the unnumbered SaveVariables; loads and numbered saves leave it as it is.
LastSave& LastSaveOfThread() {
  thread_local LastSave last;
  return last;
}

// The one error line for a variable the store cannot hold.
void ReportSkipped(const UnstoredVariable& variable) {
  if (variable.kind == UnstoredVariable::Kind::Invalid) {
    LogError("ERROR: " + std::string(variable.typeName) + " IS NOT A VALID VARIABLE TYPE");
  } else {
    LogError("ERROR: " + std::string(variable.typeName) + " VARIABLES ARE NOT SAVED YET, " +
             std::string(variable.name) + " SKIPPED");
  }
}

void ReportExtras() {
  for (const UnstoredVariable& variable : ExtraVariables()) ReportSkipped(variable);
}

// Writes one variable under key (a slot or a string key).
template <class Key>
void Write(PreferenceStore& store, Key key, float value) {
  store.SetFloat(key, value);
}
template <class Key>
void Write(PreferenceStore& store, Key key, std::int32_t value) {
  store.SetInt(key, value);
}
template <class Key>
void Write(PreferenceStore& store, Key key, const std::string& value) {
  store.SetString(key, value);
}

// Reads one variable; a missing key reads as 0, 0.0 or "", not the default.
template <class Key>
void Read(const PreferenceStore& store, Key key, float& value) {
  value = store.GetFloat(key, 0.f);
}
template <class Key>
void Read(const PreferenceStore& store, Key key, std::int32_t& value) {
  value = store.GetInt(key, 0);
}
template <class Key>
void Read(const PreferenceStore& store, Key key, std::string& value) {
  value = store.GetString(key, {});
}

// The index follows the name directly: savedVariable with index 3 gives savedVariable3.
std::string SlotKey(std::string_view name, std::int32_t index) {
  std::string key(name);
  key += std::to_string(index);
  return key;
}

}  // namespace

// Replaces the calling thread's whole list; an empty vector clears it.
void SetExtraVariablesForTesting(std::vector<UnstoredVariable> variables) {
  ExtraVariables() = std::move(variables);
}

void SavedVariables::SaveVariables() {
  PreferenceStore& store = prefs();
  const ResolvedSlots& slots = SlotsOf(store);
  std::size_t next = 0;
  // Slots are matched to variables by position alone, so ForEach must visit them in the same order
  // here, in Load and in SlotsOf.
  Variables::ForEach(
      [&](std::string_view, const auto& value) { Write(store, slots.variables[next++], value); });
  ReportExtras();
  // Written after the variables, so the flag is not set before the values it vouches for.
  store.SetInt(slots.flag, 1);
  LastSave& last = LastSaveOfThread();
  last.storeId = store.instanceId();
  // Taken after the flag is written, so that this save's own writes do not look like a later
  // change to the store.
  last.storeChanges = store.changeCount();
  last.values.Take();
}

void SavedVariables::SaveVariablesIfChanged() {
  const PreferenceStore& store = prefs();
  const LastSave& last = LastSaveOfThread();
  // Skipping needs all three: the same store, no store change since the last save and equal
  // values. The change count catches a DeleteAll or a foreign write even when the variables
  // themselves are unchanged.
  if (last.storeId == store.instanceId() && last.storeChanges == store.changeCount() && last.values.Matches())
    return;
  SaveVariables();
}

void SavedVariables::SaveVariables(std::int32_t index) {
  PreferenceStore& store = prefs();
  Variables::ForEach([&](std::string_view name, const auto& value) {
    // The temporary string from SlotKey lives until the end of this statement, so the view is
    // valid during the call but must not be kept beyond it.
    Write(store, std::string_view(SlotKey(name, index)), value);
  });
  ReportExtras();
  store.SetInt(SlotKey(kFlagKey, index), 1);
}

void SavedVariables::Load() {
  PreferenceStore& store = prefs();
  const ResolvedSlots& slots = SlotsOf(store);
  // A missing flag reads as 0 and is refused; otherwise Read would overwrite the variables with
  // zeros and empty strings.
  if (store.GetInt(slots.flag, 0) != 1) {
    LogWarning(kNoSavedData);
    return;
  }
  std::size_t next = 0;
  Variables::ForEach([&](std::string_view, auto& value) { Read(store, slots.variables[next++], value); });
  ReportExtras();
}

void SavedVariables::Load(std::int32_t index) {
  const PreferenceStore& store = prefs();
  const std::int32_t flag = store.GetInt(SlotKey(kFlagKey, index), 0);
  // The flag is logged before the check, so a refused load shows it too.
  LogInfo(std::to_string(flag));
  if (flag != 1) {
    LogWarning(kNoSavedData);
    return;
  }
  Variables::ForEach([&](std::string_view name, auto& value) {
    Read(store, std::string_view(SlotKey(name, index)), value);
  });
  ReportExtras();
}

// Clears the store but not the variables in memory; the flags go as well, so a Load before the
// next save is refused.
void SavedVariables::DeleteAll() { prefs().DeleteAll(); }

// Builds one name:type line per variable, such as volumeMusic:float, with the extra variables
// after the stored ones.
std::vector<std::string> SavedVariables::ReturnType() {
  std::vector<std::string> types;
  const auto add = [&](std::string_view name, std::string_view typeName) {
    std::string line(name);
    line += ':';
    line += typeName;
    types.push_back(std::move(line));
  };
  Variables::ForEach([&](std::string_view name, const auto& value) { add(name, TypeName(value)); });
  for (const UnstoredVariable& variable : ExtraVariables()) add(variable.name, variable.typeName);
  return types;
}

// SaveVariables and Load are overloaded, so the casts choose which form each entry binds; both
// forms share one registered name.
void SavedVariables::Register(Registry& registry) {
  registry.Class<SavedVariables>("SavedVariables")
      .StaticOperation("SaveVariables", static_cast<void (*)()>(&SavedVariables::SaveVariables))
      .StaticOperation("SaveVariables", static_cast<void (*)(std::int32_t)>(&SavedVariables::SaveVariables))
      .StaticOperation("Load", static_cast<void (*)()>(&SavedVariables::Load))
      .StaticOperation("Load", static_cast<void (*)(std::int32_t)>(&SavedVariables::Load))
      .StaticOperation("DeleteAll", &SavedVariables::DeleteAll)
      .StaticOperation("ReturnType", &SavedVariables::ReturnType);
}

}  // namespace centurion
