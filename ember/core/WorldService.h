// WorldService: per-world state of an engine module (a physics scene, a tween pool...), created on first use
// with World::Service<T>() and destroyed with the world.
#pragma once

namespace ember {

class WorldService {
public:
    virtual ~WorldService() = default;
};

} // namespace ember
