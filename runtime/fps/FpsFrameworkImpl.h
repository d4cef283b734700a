#pragma once
// The headless FPS framework service behind fps(): it keeps track of the live
// camera controls, enemies and spawners of the running game, the AI switch, the
// shot hook and the simulation's random stream.
//
// The framework's components register themselves when they are created and leave
// when they are destroyed, so lookups never walk the scene. Everything runs on the
// game thread.

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/Fps.h"
#include "platform/Widgets.h"
#include "runtime/World.h"

namespace centurion::rt {

class CameraControlImpl;
class EnemyAIImpl;
class NPCSpawner;

class FpsFrameworkImpl final : public FpsFramework {
 public:
  explicit FpsFrameworkImpl(World& world) : world_(&world) {}

  // --- FpsFramework ---
  CameraControl* MainCameraControl() const override { return MainCamera().camera; }
  void SetShotHook(LifeToken owner, ShotSpendHook* hook) override;
  const std::vector<GunData>& Guns() const override;
  // True when the gun table has a row for that weapon number.
  bool IsGunNumber(std::int32_t weaponNumber) const;

  // The hook a shot calls, or nullptr when none is registered or its owner is gone.
  ShotSpendHook* shotHook() const;

  // Off: spawners create nothing and enemies do not act; hits still land.
  bool aiEnabled() const { return aiEnabled_; }
  void SetAiEnabled(bool enabled) { aiEnabled_ = enabled; }

  World& world() const { return *world_; }
  // The simulation's own random stream: uniform in [0, 1).
  double SimUniform();

  // Registration by the framework's components.
  void AddCamera(CameraControlImpl* camera) {
    cameras_.push_back(camera);
    mainCamera_.reset();
  }
  void RemoveCamera(CameraControlImpl* camera) {
    std::erase(cameras_, camera);
    mainCamera_.reset();
  }
  std::int32_t AddEnemy(EnemyAIImpl* enemy);
  void RemoveEnemy(EnemyAIImpl* enemy) {
    std::erase(enemies_, enemy);
    liveEnemies_.reset();
  }
  std::int32_t AddSpawner(NPCSpawner* spawner);
  void RemoveSpawner(NPCSpawner* spawner) { std::erase(spawners_, spawner); }

  // Live enemies (dead bodies included until they are removed), in creation order.
  // The list is kept between calls and is valid until the next one.
  const std::vector<EnemyAIImpl*>& Enemies() const {
    if (liveEnemies_ != world_->componentsVersion()) FindLiveEnemies();
    return liveEnemiesList_;
  }
  // Live spawners, in creation order.
  std::vector<NPCSpawner*> Spawners() const;
  // Enemies alive (hit points above 0), all spawners together.
  int AliveEnemyCount() const;
  // The player of the main camera control, or nullptr.
  FpsPlayer* MainPlayer() const { return MainCamera().player; }

  // Alive enemies in the scene above which no spawner creates more.
  static constexpr int kMaxAliveEnemies = 24;

 private:
  World* world_;
  bool aiEnabled_ = true;
  LifeToken hookOwner_;
  ShotSpendHook* hook_ = nullptr;
  std::vector<CameraControlImpl*> cameras_;
  // The main camera control and its player as last found, and the world's versions
  // they were found at: asked for by every enemy every frame.
  struct FoundCamera {
    std::uint64_t componentsVersion;
    std::uint64_t activeVersion;
    CameraControl* camera;
    FpsPlayer* player;
  };
  mutable std::optional<FoundCamera> mainCamera_;
  // Inline, as the answer is nearly always the one kept.
  const FoundCamera& MainCamera() const {
    if (mainCamera_ && mainCamera_->componentsVersion == world_->componentsVersion() &&
        mainCamera_->activeVersion == world_->activeVersion())
      return *mainCamera_;
    return FindMainCamera();
  }
  const FoundCamera& FindMainCamera() const;
  void FindLiveEnemies() const;
  // The catalog's gun table, read once and kept by the catalog for the run.
  mutable const std::vector<GunData>* guns_ = nullptr;
  std::vector<EnemyAIImpl*> enemies_;
  // The live ones among them, and the world's component version they were found at.
  mutable std::vector<EnemyAIImpl*> liveEnemiesList_;
  mutable std::optional<std::uint64_t> liveEnemies_;
  std::vector<NPCSpawner*> spawners_;
  std::int32_t nextEnemyId_ = 1;
  std::int32_t nextSpawnerId_ = 1;
};

// The framework of the running game, or nullptr when none is installed.
FpsFrameworkImpl* Framework();

}  // namespace centurion::rt
