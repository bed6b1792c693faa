// The game scene built in code: the managers and a small level catalogue, until authored content replaces it.
#pragma once

namespace meltfire {

void RegisterBuiltinGameScene();

} // namespace meltfire
