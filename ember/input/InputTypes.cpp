#include "ember/input/InputTypes.h"


namespace ember {

void RegisterInputTypes() {

}

} // namespace ember
