/*
 * Keeps the lists that components join and leave, and answers questions about them from caches.
 * The main camera and the live enemies are stored with the world's version numbers; the inline
 * getters in the header compare these and call the searches here only when something changed.
 * Adding or removing an entry also clears the cache concerned.
 */
#include "runtime/fps/FpsFrameworkImpl.h"

#include "platform/Services.h"
#include "runtime/fps/CameraControlImpl.h"
#include "runtime/fps/EnemyAIImpl.h"
#include "runtime/fps/NPCSpawner.h"

namespace centurion::rt {

// The cast is unchecked, so the installed service must be an FpsFrameworkImpl; a null service
// stays null.
FpsFrameworkImpl* Framework() { return static_cast<FpsFrameworkImpl*>(services().fps); }

const FpsFrameworkImpl::FoundCamera& FpsFrameworkImpl::FindMainCamera() const {
  CameraControl* found = nullptr;
  for (CameraControlImpl* camera : cameras_) {
    if (world_->IsLive(camera) && camera->gameObject().activeInHierarchy()) {
      found = camera;
      break;
    }
  }
  // A search that finds nothing is stored too, so it is not repeated until a version changes.
  mainCamera_ = FoundCamera{world_->componentsVersion(), world_->activeVersion(), found,
                            found ? found->player() : nullptr};
  return *mainCamera_;
}

void FpsFrameworkImpl::SetShotHook(LifeToken owner, ShotSpendHook* hook) {
  hookOwner_ = std::move(owner);
  hook_ = hook;
}

const std::vector<GunData>& FpsFrameworkImpl::Guns() const {
  if (!guns_) guns_ = &world_->catalog().Guns(world_->registry());
  return *guns_;
}

bool FpsFrameworkImpl::IsGunNumber(std::int32_t weaponNumber) const {
  for (const GunData& gun : Guns())
    if (gun.weaponNumber == weaponNumber) return true;
  return false;
}

ShotSpendHook* FpsFrameworkImpl::shotHook() const {
  // The owner's token is tested before the raw hook pointer is handed out, because the hook may
  // die with its owner.
  if (!hook_ || hookOwner_.expired()) return nullptr;
  return hook_;
}

// Keeps the top 53 bits of a 64-bit draw, as many as a double holds exactly. The largest result is
// (2^53 - 1) / 2^53, so 1 is never reached.
double FpsFrameworkImpl::SimUniform() { return static_cast<double>(world_->simRandom()() >> 11) * 0x1.0p-53; }

std::int32_t FpsFrameworkImpl::AddEnemy(EnemyAIImpl* enemy) {
  enemies_.push_back(enemy);
  liveEnemies_.reset();
  return nextEnemyId_++;
}

std::int32_t FpsFrameworkImpl::AddSpawner(NPCSpawner* spawner) {
  spawners_.push_back(spawner);
  return nextSpawnerId_++;
}

void FpsFrameworkImpl::FindLiveEnemies() const {
  liveEnemiesList_.clear();
  for (EnemyAIImpl* enemy : enemies_)
    if (world_->IsLive(enemy)) liveEnemiesList_.push_back(enemy);
  liveEnemies_ = world_->componentsVersion();
}

std::vector<NPCSpawner*> FpsFrameworkImpl::Spawners() const {
  std::vector<NPCSpawner*> live;
  for (NPCSpawner* spawner : spawners_)
    if (world_->IsLive(spawner)) live.push_back(spawner);
  return live;
}

int FpsFrameworkImpl::AliveEnemyCount() const {
  int count = 0;
  for (EnemyAIImpl* enemy : enemies_) count += world_->IsLive(enemy) && enemy->alive();
  return count;
}

}  // namespace centurion::rt
