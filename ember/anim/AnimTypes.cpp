#include "ember/anim/AnimTypes.h"


namespace ember {

void RegisterAnimTypes() {

}

} // namespace ember
