#pragma once
// The persistent key-value preference store as game code sees it.
//
// Entries are integers, floats or strings under string keys. Reading a missing
// key, a key stored with another type, or a float that is not finite gives the
// caller's default. Calls touch memory only; the platform writes the state to disk
// at the end of frames, one frame's changes together.
//
// Hot paths resolve a key to a Slot once and then read and write through it: a
// write of an equal value is a compare and nothing more.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace centurion {

class PreferenceStore {
 public:
  using Slot = std::uint32_t;

  virtual ~PreferenceStore() = default;

  virtual std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const = 0;
  virtual float GetFloat(std::string_view key, float fallback = 0.f) const = 0;
  virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual void SetInt(std::string_view key, std::int32_t value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // A stable handle of a key, valid for the life of the store (also across DeleteAll).
  virtual Slot Resolve(std::string_view key) = 0;
  virtual std::int32_t GetInt(Slot slot, std::int32_t fallback = 0) const = 0;
  virtual float GetFloat(Slot slot, float fallback = 0.f) const = 0;
  virtual std::string GetString(Slot slot, std::string_view fallback = {}) const = 0;
  virtual void SetInt(Slot slot, std::int32_t value) = 0;
  virtual void SetFloat(Slot slot, float value) = 0;
  virtual void SetString(Slot slot, std::string_view value) = 0;

  // Grows with every write that changes an entry and with every delete; a cache of
  // what the store holds is still true while it stands where it was.
  virtual std::uint64_t changeCount() const = 0;

  // Distinct for every store object of the process, so that a cache of slots can
  // tell a new store from an old one that happened to live at the same address.
  std::uint64_t instanceId() const { return instanceId_; }

 private:
  static std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
  }
  std::uint64_t instanceId_ = NextInstanceId();
};

}  // namespace centurion
