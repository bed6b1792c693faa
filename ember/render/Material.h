// Material: how a surface looks. The renderer's sky is a vertical gradient, so a skybox material is its three
// colours: overhead, level with the eye and below.
#pragma once

#include "ember/core/Asset.h"
#include "ember/math/Color.h"

namespace ember {

class Material : public Asset {
    EMBER_TYPE(Material, Asset)
public:
    Color topColor() const { return topColor_; }
    Color horizonColor() const { return horizonColor_; }
    Color bottomColor() const { return bottomColor_; }

private:
    Color topColor_;
    Color horizonColor_;
    Color bottomColor_;
};

} // namespace ember
