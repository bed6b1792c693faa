// Registers the audio module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterAudioTypes();

} // namespace ember
