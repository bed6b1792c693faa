/*
 * Exposes only the authored colour to the editor; the state tint stays out.
 */
#include "ember/ui/Graphic.h"

namespace ember {

EMBER_DEFINE_TYPE(Graphic)

void Graphic::Describe(TypeBuilder<Graphic>& type) { EMBER_FIELD(type, Editor, color_, "the colour it is drawn in"); }

} // namespace ember
