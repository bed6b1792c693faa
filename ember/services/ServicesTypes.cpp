/*
 * Defines the services module's registration entry point, whose body is empty.
 */
#include "ember/services/ServicesTypes.h"


namespace ember {

void RegisterServicesTypes() {

}

} // namespace ember
