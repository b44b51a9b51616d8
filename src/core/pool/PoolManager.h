// Owns every named pool of the game. Initialised once at boot; asked for pools by
// name afterwards. Copies are named "<template>(Clone) <n>" when made at start and
// "<template>(Clone) e<n>" when a pool grows, n counting every copy the manager made.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/pool/Pool.h"
#include "core/pool/PoolManagerCache.h"
#include "platform/core/Engine.h"

namespace reef {

class PoolManager : public Component, public EngineSystem {
public:
    ~PoolManager() override;

    static inline PoolManager* instance = nullptr;
    GameObject* objectsContainer = nullptr;  // parent of the copies of pools without one
    // Content; the list must not change size once Init has run.
    std::vector<Pool> pools;
    std::unordered_map<std::string, Pool*> poolsDictionary;
    int32_t createdObjectsAmount = 0;
    PoolManagerCache cache;
    std::string currentCacheId;
    static constexpr const char* CACHE_FILE_NAME = "PoolManagerCache";

    // Makes the start copies of every pool (the boot calls it once).
    void Init();

    static Pool* GetPoolByName(std::string_view poolName);
    static void InitSingletone();
    static GameObject* ObjectsContainerTransform();
    static GameObject* AddObjectToPoolSingleType(Pool& pool);
    static GameObject* AddObjectToPoolMultiType(Pool& pool, int objectIndex);

    // EngineSystem: a copy destroyed by someone else leaves its pool.
    void OnObjectDestroyed(GameObject& object) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void InitSingle(Pool& pool);
    void InitMultiple(Pool& pool);
    GameObject* MakeStartCopy(Pool& pool, const ObjectTemplate& objectTemplate);
    GameObject* Grow(Pool& pool, const ObjectTemplate& objectTemplate, std::vector<GameObject*>& list);
    GameObject* ContainerOf(const Pool& pool) const;
    void Track(GameObject* copy, Pool& pool);
    void Unregister();

    std::unordered_map<GameObject*, Pool*> members_;
    Engine* systemEngine_ = nullptr;  // the engine this manager is registered with
};

}  // namespace reef
