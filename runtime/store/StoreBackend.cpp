/*
 * Hashes a store's entries into one number and applies a batch to an in-memory map.
 * DigestOfUnsorted sorts its own copy and passes it to DigestOf, which feeds one EntryDigest. The
 * hash runs on from entry to entry, so the same entries in another order give another digest;
 * DigestOf does not check the order.
 */
#include "runtime/store/StoreBackend.h"

#include <algorithm>
#include <cmath>

namespace centurion::rt {

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= kFnvPrime;
  }
}

void MixU32(std::uint64_t& hash, std::uint32_t value) {
  // Split by shifts, lowest byte first, so the digest does not depend on the machine's byte order:
  // 258 goes in as 2, 1, 0, 0.
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16),
                                  static_cast<unsigned char>(value >> 24)};
  Mix(hash, bytes, sizeof bytes);
}

}  // namespace

void EntryDigest::Add(const Entry& entry) {
  if (entry.type == EntryType::None) return;
  std::uint64_t& hash = hash_;
  {
    // The length goes in first, so that where the key ends counts too.
    MixU32(hash, static_cast<std::uint32_t>(entry.key.size()));
    Mix(hash, entry.key.data(), entry.key.size());
    const auto type = static_cast<unsigned char>(entry.type);
    Mix(hash, &type, 1);
    switch (entry.type) {
      case EntryType::Int:
        MixU32(hash, static_cast<std::uint32_t>(entry.intValue));
        break;
      case EntryType::Float:
        // A NaN's own bits are lost when it is stored as NULL; 0.0 and -0.0 still hash
        // differently.
        MixU32(hash, std::isnan(entry.floatValue) ? 0x7fc00000u : FloatBits(entry.floatValue));
        break;
      case EntryType::String:
        MixU32(hash, static_cast<std::uint32_t>(entry.stringValue.size()));
        Mix(hash, entry.stringValue.data(), entry.stringValue.size());
        break;
      case EntryType::None:
        break;
    }
  }
}

void ApplyBatch(EntryMap& state, const StoreBatch& batch) {
  // Clearing comes first, or it would remove the batch's own entries.
  if (batch.clearAll) state.clear();
  for (const Entry& entry : batch.entries) {
    if (entry.type == EntryType::None) {
      state.erase(entry.key);
    } else {
      state.insert_or_assign(entry.key, entry);
    }
  }
}

std::uint64_t DigestOfUnsorted(std::vector<Entry> entries) {
  // Equal keys would land in no fixed order, so the digest relies on distinct ones.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return DigestOf(entries);
}

std::uint64_t DigestOf(const std::vector<Entry>& sortedEntries) {
  EntryDigest digest;
  for (const Entry& entry : sortedEntries) digest.Add(entry);
  return digest.Value();
}

}  // namespace centurion::rt
