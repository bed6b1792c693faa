/*
 * Gives the content module's registration call a body that registers nothing.
 */
#include "ember/content/ContentTypes.h"


namespace ember {

void RegisterContentTypes() {

}

} // namespace ember
