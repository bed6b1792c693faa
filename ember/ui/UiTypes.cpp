#include "ember/ui/UiTypes.h"


namespace ember {

void RegisterUiTypes() {

}

} // namespace ember
