#pragma once
// One game per save file: a game holds an exclusive lock on a file beside the store
// (STORE.lock, flock(2)) from before it loads until its last commit is closed. A second
// game, `prefs reset` and `prefs import` take the same lock and are refused while it
// is held; readers (`prefs show`, `prefs export`) never take it. The holder removes the
// lock file as it lets go, so a clean exit leaves only the store; a process that
// locked the file just as it went away sees that the name no longer leads to it and
// tries again, so two processes never hold two different files of one name. A crash
// leaves the file behind, unlocked, for the next game to take.
//
// Someone may still remove or replace the lock file while a game holds it; a second
// game would then lock the new file. The holder notices at its next commit (StillHeld)
// and either locks the file at the name again (Retake) or, when another process holds
// that one or has written the save meanwhile, stops saving.

#include <string>

namespace centurion::rt {

class StoreLock {
 public:
  enum class Outcome { Held, Busy, Failed };
  // What Retake found at the lock file's name.
  enum class Standing {
    Retaken,  // it was gone or another file: that one is now locked by this game
    Lost,     // another process holds the file at the name now, or it cannot be locked
  };

  StoreLock() = default;
  ~StoreLock();
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;

  // Tries once, without waiting. Busy: another process holds it; Failed: the lock file
  // could not be opened, or it is no regular file of this user that only they can
  // write (*error says why, naming the file).
  static Outcome Acquire(const std::string& storePath, StoreLock& lock, std::string* error);

  bool held() const { return fd_ >= 0; }
  // Whether the name still leads to the locked file (true for a lock that holds nothing:
  // there is nothing to check).
  bool StillHeld() const;
  // Locks the file at the name in place of the one this lock held; one line in *error
  // either way. Lost leaves this lock holding nothing.
  Standing Retake(std::string* error);

 private:
  void Release();

  std::string path_;  // of the lock file
  int fd_ = -1;
};

// The one line a refused second process prints: which file and what to do.
std::string StoreBusyMessage(const std::string& storePath);

}  // namespace centurion::rt
