// ExtrusionMesh: an outline in the xy plane (x right, y up) pushed `depth` along z, centred on z = 0, for flat-sided
// things (girders, walls, car bodies seen from the side, ramps). The outline is a simple polygon of [x, y] points
// in either order, concave allowed, of up to 256 points; its two caps are flat and every side is its own flat face.
#pragma once

#include "ember/math/Vector2.h"
#include "ember/mesh/Mesh.h"

#include <vector>

namespace ember {

class ExtrusionMesh : public Mesh {
    EMBER_TYPE(ExtrusionMesh, Mesh)
protected:
    MeshData Build() const override;
    const char* SourceField() const override { return "outline"; }

private:
    std::vector<Vector2> outline_;
    float depth_ = 1.0f;
};

} // namespace ember
