#include "ember/render/RenderTypes.h"


namespace ember {

void RegisterRenderTypes() {

}

} // namespace ember
