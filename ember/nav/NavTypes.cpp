#include "ember/nav/NavTypes.h"


namespace ember {

void RegisterNavTypes() {

}

} // namespace ember
