// The whole engine: registers every engine type once, before any content is loaded.
#pragma once

namespace ember {

void RegisterEngineTypes();

} // namespace ember
