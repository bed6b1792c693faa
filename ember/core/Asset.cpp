/*
 * Defines Asset's reflected type, which adds no fields, methods or rules.
 */
#include "ember/core/Asset.h"

namespace ember {

EMBER_DEFINE_TYPE(Asset)

void Asset::Describe(TypeBuilder<Asset>&) {}

} // namespace ember
