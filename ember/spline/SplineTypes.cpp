#include "ember/spline/SplineTypes.h"


namespace ember {

void RegisterSplineTypes() {

}

} // namespace ember
