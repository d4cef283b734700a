/*
 * Copies the player variables between memory and the preference store by walking one table of
 * names, types and addresses. The unnumbered save and load use store slots cached per thread,
 * while the numbered ones build a string key per variable. Both kinds of save write the flag after
 * the values, and both kinds of load check it before touching any variable. Extra test entries are
 * walked after the table.
 */
#include "game/state/SavedVariables.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "game/state/VariableRegistry.h"
#include "game/state/Variables.h"
#include "platform/Registry.h"
#include "platform/Services.h"

namespace centurion {
namespace {

constexpr std::string_view kFlagKey = "savedVariable";
constexpr std::string_view kNoSavedData =
    "NO SAVED DATA, PLEASE SAVE YOUR DATA BEFORE YOU TRY AND LOAD ANY INFORMATION";

// The registry of player variables, in declaration order. The names are store
// keys: never change one. One table per thread, as the variables are per thread;
// a loop takes a reference to it once, as each use of a thread's table by name costs
// a call (the save runs every frame).
constexpr std::size_t kVariableCount = 15;
// Each address is taken on the thread that builds the table, so it points at that thread's
// variables. The type must match the variable, as Write and Read cast the untyped pointer by it.
// kVariableCount must equal the number of rows: too many rows do not compile, and too few leave
// zeroed entries of type Float with a null address, which Write would dereference.
thread_local const std::array<VariableEntry, kVariableCount> kVariables = {{
    {"volumeMusic", VariableType::Float, &Variables::volumeMusic, "float"},
    {"volumeSFX", VariableType::Float, &Variables::volumeSFX, "float"},
    {"playerExpereience", VariableType::Int, &Variables::playerExpereience, "int"},
    {"playerMoney", VariableType::Int, &Variables::playerMoney, "int"},
    {"playerMoneyGained", VariableType::Int, &Variables::playerMoneyGained, "int"},
    {"playerExpereinceTillNextLevel", VariableType::Int, &Variables::playerExpereinceTillNextLevel, "int"},
    {"playerLevel", VariableType::Int, &Variables::playerLevel, "int"},
    {"totalHealthPacks", VariableType::Int, &Variables::totalHealthPacks, "int"},
    {"totalGernades", VariableType::Int, &Variables::totalGernades, "int"},
    {"playerName", VariableType::String, &Variables::playerName, "string"},
    {"moveSpeed", VariableType::Float, &Variables::moveSpeed, "float"},
    {"attackSpeed", VariableType::Float, &Variables::attackSpeed, "float"},
    {"SensitivityValue", VariableType::Float, &Variables::SensitivityValue, "float"},
    {"SmoothnessValue", VariableType::Float, &Variables::SmoothnessValue, "float"},
    {"newData", VariableType::Float, &Variables::newData, "float"},
}};

// Empty on each thread until the test setter fills it; returned by reference so that the setter
// can replace the contents.
std::vector<VariableEntry>& ExtraEntries() {
  thread_local std::vector<VariableEntry> extra;
  return extra;
}

// The whole-set keys resolved to slots of one store. The store object changes
// between runs of the game in one process (and a new one may reuse the old
// address), so the cache is keyed by the store's instance id.
struct ResolvedSlots {
  // Zero marks a cache that has not been filled, which relies on store ids being nonzero.
  std::uint64_t storeId = 0;
  std::array<PreferenceStore::Slot, kVariableCount> variables{};
  PreferenceStore::Slot flag = 0;
};

// Resolves the names again only when the store's id differs from the cached one. The id is
// recorded last, so a cache counts as filled only once every slot is in place. The returned
// reference is to the thread's single cache, so a call with another store overwrites what it
// shows.
const ResolvedSlots& SlotsOf(PreferenceStore& store) {
  thread_local ResolvedSlots cache;
  if (cache.storeId != store.instanceId()) {
    for (std::size_t i = 0; i < kVariables.size(); ++i)
      cache.variables[i] = store.Resolve(kVariables[i].name);
    cache.flag = store.Resolve(kFlagKey);
    cache.storeId = store.instanceId();
  }
  return cache;
}

// Must agree with the cases in Write and Read; the numbered paths use it to avoid building keys
// for entries that would be skipped anyway.
bool IsStoredType(VariableType type) {
  return type == VariableType::Float || type == VariableType::Int || type == VariableType::String;
}

// The one error line for an entry the store cannot hold.
void ReportSkipped(const VariableEntry& entry) {
  if (entry.type == VariableType::Other) {
    LogError("ERROR: " + std::string(entry.typeName) + " IS NOT A VALID VARIABLE TYPE");
  } else {
    LogError("ERROR: " + std::string(entry.typeName) + " VARIABLES ARE NOT SAVED YET, " +
             std::string(entry.name) + " SKIPPED");
  }
}

// Writes one stored-type entry under key (a slot or a string key).
template <class Key>
void Write(PreferenceStore& store, Key key, const VariableEntry& entry) {
  // The entry's type alone decides the cast, and the store's setter is chosen to match it.
  switch (entry.type) {
    case VariableType::Float:
      store.SetFloat(key, *static_cast<const float*>(entry.value));
      break;
    case VariableType::Int:
      store.SetInt(key, *static_cast<const std::int32_t*>(entry.value));
      break;
    case VariableType::String:
      store.SetString(key, *static_cast<const std::string*>(entry.value));
      break;
    default:
      ReportSkipped(entry);
      break;
  }
}

// Reads one stored-type entry; a missing key reads as 0, 0.0 or "", not the default.
template <class Key>
void Read(const PreferenceStore& store, Key key, const VariableEntry& entry) {
  switch (entry.type) {
    case VariableType::Float:
      *static_cast<float*>(entry.value) = store.GetFloat(key, 0.f);
      break;
    case VariableType::Int:
      *static_cast<std::int32_t*>(entry.value) = store.GetInt(key, 0);
      break;
    case VariableType::String:
      *static_cast<std::string*>(entry.value) = store.GetString(key, {});
      break;
    default:
      ReportSkipped(entry);
      break;
  }
}

// Joins name and number without a separator: "playerMoney" with 3 gives "playerMoney3", and with
// -1 "playerMoney-1". A name ending in a digit could collide, since "x1" with 2 equals "x" with
// 12; no name in the table ends in one.
std::string SlotKey(std::string_view name, std::int32_t index) {
  std::string key(name);
  key += std::to_string(index);
  return key;
}

}  // namespace

// The list is a copy, but the addresses in it still lead to the calling thread's live variables.
std::vector<VariableEntry> VariableRegistryEntries() {
  std::vector<VariableEntry> entries(kVariables.begin(), kVariables.end());
  entries.insert(entries.end(), ExtraEntries().begin(), ExtraEntries().end());
  return entries;
}

void SetExtraVariableEntriesForTesting(std::vector<VariableEntry> entries) {
  ExtraEntries() = std::move(entries);
}

void SavedVariables::SaveVariables() {
  PreferenceStore& store = prefs();
  const ResolvedSlots& slots = SlotsOf(store);
  const auto& variables = kVariables;
  for (std::size_t i = 0; i < variables.size(); ++i) Write(store, slots.variables[i], variables[i]);
  for (const VariableEntry& entry : ExtraEntries()) ReportSkipped(entry);
  // Set after the values, so in a fresh store the flag never appears ahead of them. Skipped extra
  // entries do not hold it back.
  store.SetInt(slots.flag, 1);
}

void SavedVariables::SaveVariables(std::int32_t index) {
  PreferenceStore& store = prefs();
  for (const VariableEntry& entry : VariableRegistryEntries()) {
    // The temporary key string lives until the end of the Write call, so the view passed to it is
    // valid only for that long.
    if (IsStoredType(entry.type))
      Write(store, std::string_view(SlotKey(entry.name, index)), entry);
    else
      ReportSkipped(entry);
  }
  store.SetInt(SlotKey(kFlagKey, index), 1);
}

void SavedVariables::Load() {
  PreferenceStore& store = prefs();
  const ResolvedSlots& slots = SlotsOf(store);
  // Returning here leaves the variables as they were, so a first run keeps its defaults.
  if (store.GetInt(slots.flag, 0) != 1) {
    LogWarning(kNoSavedData);
    return;
  }
  const auto& variables = kVariables;
  // Once the flag is 1, every variable is overwritten. If totalHealthPacks has no stored key, it
  // becomes 0 and not its default of 3.
  for (std::size_t i = 0; i < variables.size(); ++i) Read(store, slots.variables[i], variables[i]);
  for (const VariableEntry& entry : ExtraEntries()) ReportSkipped(entry);
}

void SavedVariables::Load(std::int32_t index) {
  const PreferenceStore& store = prefs();
  const std::int32_t flag = store.GetInt(SlotKey(kFlagKey, index), 0);
  // Logged before the check, so an unused slot puts "0" in the log ahead of the warning. The
  // unnumbered load logs no flag.
  LogInfo(std::to_string(flag));
  if (flag != 1) {
    LogWarning(kNoSavedData);
    return;
  }
  for (const VariableEntry& entry : VariableRegistryEntries()) {
    if (IsStoredType(entry.type))
      Read(store, std::string_view(SlotKey(entry.name, index)), entry);
    else
      ReportSkipped(entry);
  }
}

// The completion flags go as well, so a later load only warns until something is saved again.
void SavedVariables::DeleteAll() { prefs().DeleteAll(); }

// Lists the extra entries after the table too; playerMoney, for example, gives "playerMoney:int".
std::vector<std::string> SavedVariables::ReturnType() {
  std::vector<std::string> types;
  for (const VariableEntry& entry : VariableRegistryEntries()) {
    std::string line(entry.name);
    line += ':';
    line += entry.typeName;
    types.push_back(std::move(line));
  }
  return types;
}

void SavedVariables::Register(Registry& registry) {
  // SaveVariables and Load are overloaded, so the casts pick which function each registration
  // means. Both forms share one name and differ only in their parameter.
  registry.Class<SavedVariables>("SavedVariables")
      .StaticOperation("SaveVariables", static_cast<void (*)()>(&SavedVariables::SaveVariables))
      .StaticOperation("SaveVariables", static_cast<void (*)(std::int32_t)>(&SavedVariables::SaveVariables))
      .StaticOperation("Load", static_cast<void (*)()>(&SavedVariables::Load))
      .StaticOperation("Load", static_cast<void (*)(std::int32_t)>(&SavedVariables::Load))
      .StaticOperation("DeleteAll", &SavedVariables::DeleteAll)
      .StaticOperation("ReturnType", &SavedVariables::ReturnType);
}

}  // namespace centurion
