// Registers the spline module's component and asset types, so content can name them.
#pragma once

namespace ember {

void RegisterSplineTypes();

} // namespace ember
