#include "ember/tween/TweenTypes.h"


namespace ember {

void RegisterTweenTypes() {

}

} // namespace ember
