#include "ember/audio/AudioTypes.h"


namespace ember {

void RegisterAudioTypes() {

}

} // namespace ember
