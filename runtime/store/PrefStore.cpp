/*
 * Keeps preferences in a table of cells and hands the changes to a writer. A key maps to a slot,
 * the slot indexes both its cell and its key text, and a setter that changes a cell lists the slot
 * as dirty. CommitPoint() turns the dirty list into one batch, or sends the whole table when the
 * writer asks for it; Flush() does the same and then waits for the result. Cells are never
 * removed: a deleted one has type None, which keeps the other slot numbers valid. Once the writer
 * is gone, reads and writes go on in memory only.
 */
#include "runtime/store/PrefStore.h"

#include <algorithm>
#include <cmath>

#include "runtime/store/StoreWriter.h"

namespace centurion::rt {

PrefStore::PrefStore(std::unique_ptr<StoreBackend> backend, StoreLog sink, PrefStoreOptions options)
    : sink_(std::move(sink)) {
  // Wrapped before the backend loads, so that messages from loading reach the echo too. The echo
  // gets the text first because the sink may take it by move.
  if (options.echo) {
    sink_ = [sink = std::move(sink_), echo = std::move(options.echo)](LogLevel level, std::string text) {
      echo(level, text);
      if (sink) sink(level, std::move(text));
    };
  }
  LoadResult loaded = backend->Load([this](LogLevel level, std::string text) {
    if (sink_) sink_(level, std::move(text));
  });
  // The writer keeps the loaded entries only to follow the committed state for the
  // digest hooks; otherwise their texts move into the cells.
  const bool tracking = options.onCommitted || options.onCommitting;
  // Must run before loaded.entries goes to the writer, since it reads them and, without digest
  // hooks, moves their texts out.
  Adopt(loaded.entries, tracking);
  if (!tracking) loaded.entries = {};
  StoreWriterOptions writerOptions;
  writerOptions.minInterval = options.minCommitInterval;
  writerOptions.onCommitted = std::move(options.onCommitted);
  writerOptions.onCommitting = std::move(options.onCommitting);
  writerOptions.onCallersThread = options.commitOnGameThread || !StoreWriterOptions::kHasThreads;
  writer_ = std::make_unique<StoreWriter>(std::move(backend), std::move(writerOptions),
                                          std::move(loaded.entries), !loaded.available);
}

void PrefStore::Adopt(std::vector<Entry>& entries, bool keepEntries) {
  cells_.reserve(entries.size());
  slots_.reserve(entries.size());
  dirty_.reserve(std::max<std::size_t>(16, entries.size()));
  for (Entry& entry : entries) {
    // The key goes in first, so the index can point at it; hashed once.
    keys_.push_back(keepEntries ? entry.key : std::move(entry.key));
    // On a repeated key the map keeps its old view, so the key just added can be dropped again.
    // Rows a=1, b=2, a=3 give slots 0 and 1, and slot 0 ends with 3.
    const auto [found, added] = slots_.try_emplace(keys_.back(), static_cast<Slot>(cells_.size()));
    if (added) {
      cells_.emplace_back();
    } else {
      keys_.pop_back();  // a key the file held twice: the later row wins
    }
    Cell& cell = cells_[found->second];
    cell.type = entry.type;
    cell.intValue = entry.intValue;
    cell.floatValue = entry.floatValue;
    cell.stringValue = keepEntries ? entry.stringValue : std::move(entry.stringValue);
  }
}

PrefStore::~PrefStore() {
  if (!writer_) return;
  Flush();
  writer_.reset();
  DeliverMessages();
}

// --- by key -----------------------------------------------------------------------

const PrefStore::Cell* PrefStore::CellOf(std::string_view key) const {
  // Also finds cells of deleted keys and of keys that were resolved but never set; callers must
  // check the type.
  const auto found = slots_.find(key);
  return found == slots_.end() ? nullptr : &cells_[found->second];
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const Cell* cell = CellOf(key);
  return cell != nullptr && cell->type == EntryType::Int ? cell->intValue : fallback;
}

float PrefStore::GetFloat(std::string_view key, float fallback) const {
  const Cell* cell = CellOf(key);
  // SetFloat() stores NaN and infinity as given, but readers get the fallback for them.
  return cell != nullptr && cell->type == EntryType::Float && std::isfinite(cell->floatValue)
             ? cell->floatValue
             : fallback;
}

std::string PrefStore::GetString(std::string_view key, std::string_view fallback) const {
  const Cell* cell = CellOf(key);
  return cell != nullptr && cell->type == EntryType::String ? cell->stringValue : std::string(fallback);
}

// Setting by key creates the slot of an unknown key, while the getters above leave the table as it
// is.
void PrefStore::SetInt(std::string_view key, std::int32_t value) { SetInt(Resolve(key), value); }
void PrefStore::SetFloat(std::string_view key, float value) { SetFloat(Resolve(key), value); }
void PrefStore::SetString(std::string_view key, std::string_view value) { SetString(Resolve(key), value); }

bool PrefStore::HasKey(std::string_view key) const {
  const Cell* cell = CellOf(key);
  return cell != nullptr && cell->type != EntryType::None;
}

void PrefStore::DeleteKey(std::string_view key) {
  const auto found = slots_.find(key);
  if (found == slots_.end()) return;
  Cell& cell = cells_[found->second];
  if (cell.type == EntryType::None) return;
  // The cell stays and is marked dirty, so the next batch carries an entry of type None for this
  // key.
  cell.type = EntryType::None;
  cell.stringValue.clear();
  MarkDirty(found->second);
}

void PrefStore::DeleteAll() {
  for (Cell& cell : cells_) {
    cell.type = EntryType::None;
    cell.dirty = false;
    cell.stringValue.clear();
  }
  // Earlier pending changes are covered by clearAll_. Values set after this call become dirty
  // again and travel in the same batch as the clear.
  dirty_.clear();
  ++changes_;
  // Also when nothing is known in memory: the file may hold keys we never loaded.
  clearAll_ = true;
}

// --- by slot ----------------------------------------------------------------------

PreferenceStore::Slot PrefStore::Resolve(std::string_view key) {
  if (const auto found = slots_.find(key); found != slots_.end()) return found->second;
  const auto slot = static_cast<Slot>(cells_.size());
  keys_.emplace_back(key);
  cells_.emplace_back();
  slots_.emplace(keys_.back(), slot);
  // A slot is in dirty_ at most once, so room for one element per cell is enough. When a 17th cell
  // meets a capacity of 16, the list grows to 32.
  if (dirty_.capacity() < cells_.size()) dirty_.reserve(std::max<std::size_t>(16, 2 * dirty_.capacity()));
  return slot;
}

std::int32_t PrefStore::GetInt(Slot slot, std::int32_t fallback) const {
  if (slot >= cells_.size()) return fallback;
  const Cell& cell = cells_[slot];
  return cell.type == EntryType::Int ? cell.intValue : fallback;
}

float PrefStore::GetFloat(Slot slot, float fallback) const {
  if (slot >= cells_.size()) return fallback;
  const Cell& cell = cells_[slot];
  return cell.type == EntryType::Float && std::isfinite(cell.floatValue) ? cell.floatValue : fallback;
}

std::string PrefStore::GetString(Slot slot, std::string_view fallback) const {
  if (slot >= cells_.size()) return std::string(fallback);
  const Cell& cell = cells_[slot];
  return cell.type == EntryType::String ? cell.stringValue : std::string(fallback);
}

void PrefStore::SetInt(Slot slot, std::int32_t value) {
  if (slot >= cells_.size()) return;
  Cell& cell = cells_[slot];
  // The type counts as well: setting Int 1 over Float 1 is a change.
  if (cell.type == EntryType::Int && cell.intValue == value) return;
  cell.type = EntryType::Int;
  cell.intValue = value;
  MarkDirty(slot);
}

void PrefStore::SetFloat(Slot slot, float value) {
  if (slot >= cells_.size()) return;
  Cell& cell = cells_[slot];
  // Bit for bit, so that -0 replaces 0 and re-saving the same NaN is no change.
  if (cell.type == EntryType::Float && FloatBits(cell.floatValue) == FloatBits(value)) {
    return;
  }
  cell.type = EntryType::Float;
  cell.floatValue = value;
  MarkDirty(slot);
}

void PrefStore::SetString(Slot slot, std::string_view value) {
  if (slot >= cells_.size()) return;
  Cell& cell = cells_[slot];
  if (cell.type == EntryType::String && cell.stringValue == value) return;
  cell.type = EntryType::String;
  cell.stringValue.assign(value);
  MarkDirty(slot);
}

void PrefStore::MarkDirty(Slot slot) {
  ++changes_;
  Cell& cell = cells_[slot];
  // Two changes to one cell between commit points raise changes_ by 2 but list the slot once; the
  // batch reads the cell when it is built, so it carries the last value.
  if (cell.dirty) return;
  cell.dirty = true;
  dirty_.push_back(slot);
}

// --- platform side ------------------------------------------------------------------

Entry PrefStore::ToEntry(Slot slot) const {
  const Cell& cell = cells_[slot];
  Entry entry;
  entry.key = keys_[slot];
  entry.type = cell.type;
  // Only the field of the current type is copied, because a cell keeps old numbers when its type
  // changes. A cell set to Float 0.5 and then to Int 3 still holds 0.5, which must not reach the
  // entry.
  if (cell.type == EntryType::Int) entry.intValue = cell.intValue;
  if (cell.type == EntryType::Float) entry.floatValue = cell.floatValue;
  if (cell.type == EntryType::String) entry.stringValue = cell.stringValue;
  return entry;
}

void PrefStore::CommitPoint() {
  if (!writer_) {
    // After closing there is nowhere to send changes, so the marks are cleared to keep the dirty
    // list from piling up.
    DropChanges();
    return;
  }
  // The whole state already contains the pending changes, so it replaces the smaller batch.
  if (writer_->WholeStateWanted()) {
    SubmitWholeState();
  } else if (!dirty_.empty() || clearAll_) {
    SubmitChanges();
  }
  // Called on idle frames too, since commits without a thread of their own run inside this
  // function.
  writer_->Pump();
  if (writer_->HasMessages()) DeliverMessages();
}

void PrefStore::SubmitChanges() {
  StoreBatch batch;
  batch.clearAll = clearAll_;
  batch.entries.reserve(dirty_.size());
  for (const Slot slot : dirty_) {
    // Cleared as the entry is copied, so that a later change lists the slot again for the next
    // batch.
    cells_[slot].dirty = false;
    batch.entries.push_back(ToEntry(slot));
  }
  dirty_.clear();
  clearAll_ = false;
  writer_->Submit(std::move(batch));
}

// Every entry in memory, for a backend that had to make its file anew.
void PrefStore::SubmitWholeState() {
  StoreBatch batch;
  // Clearing first makes entries for deleted keys needless, so cells of type None are skipped
  // below.
  batch.clearAll = true;
  for (Slot slot = 0; slot < cells_.size(); ++slot) {
    cells_[slot].dirty = false;
    if (cells_[slot].type != EntryType::None) batch.entries.push_back(ToEntry(slot));
  }
  dirty_.clear();
  clearAll_ = false;
  writer_->Submit(std::move(batch));
}

bool PrefStore::FlushWriter() {
  bool durable = writer_->Flush();
  if (writer_->WholeStateWanted()) {
    SubmitWholeState();
    // The second result replaces the first, as it tells whether the whole state is durable. There
    // is no third attempt.
    durable = writer_->Flush();
  }
  return durable;
}

bool PrefStore::Flush() {
  if (!writer_) return closedDurable_;
  // Hands over the changes made since the last commit point, so they count in the result.
  CommitPoint();
  const bool durable = FlushWriter();
  DeliverMessages();
  return durable;
}

bool PrefStore::Close() {
  if (!writer_) return closedDurable_;
  // Kept so that later calls to Close() or Flush() return the same answer without a writer.
  closedDurable_ = Flush();
  writer_.reset();
  return closedDurable_;
}

void PrefStore::DropChanges() {
  for (const Slot slot : dirty_) cells_[slot].dirty = false;
  dirty_.clear();
  clearAll_ = false;
}

bool PrefStore::CloseAtLastCommitPoint() {
  if (!writer_) return closedDurable_;
  // Has to come before the flush, which could otherwise be followed by nothing but a partial
  // frame. Only the marks go, a pending DeleteAll() included; the values in memory stay changed.
  DropChanges();
  closedDurable_ = FlushWriter();
  // Messages are held by the writer, so they are fetched before it is destroyed.
  DeliverMessages();
  writer_.reset();
  return closedDurable_;
}

void PrefStore::DeliverMessages() {
  if (!writer_) return;
  for (auto& [level, text] : writer_->TakeMessages()) {
    if (sink_) sink_(level, std::move(text));
  }
}

std::vector<Entry> PrefStore::Entries() const {
  std::vector<Entry> entries;
  for (Slot slot = 0; slot < cells_.size(); ++slot) {
    if (cells_[slot].type != EntryType::None) entries.push_back(ToEntry(slot));
  }
  // Sorted by key, so the result does not depend on the order in which slots were created.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

std::optional<Entry> PrefStore::Find(std::string_view key) const {
  const auto found = slots_.find(key);
  if (found == slots_.end() || cells_[found->second].type == EntryType::None) return std::nullopt;
  return ToEntry(found->second);
}

std::uint64_t PrefStore::Digest() const { return DigestOf(Entries()); }

}  // namespace centurion::rt
