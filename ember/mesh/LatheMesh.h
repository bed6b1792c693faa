// LatheMesh: a profile turned around the y axis, for round things (barrels, tanks, nozzles, heads). `profile` lists
// [radius, height] points, usually from the bottom up; an end off the axis is closed with a flat cap, unless the
// profile ends where it began: then it is a ring (a tube, a tyre) and needs no caps. Each profile
// segment is its own band with a hard edge to the next (the low-poly look); `smooth` shades the bands round the
// axis, else every facet is flat. `segments` is the number of facets around (3..64).
#pragma once

#include "ember/math/Vector2.h"
#include "ember/mesh/Mesh.h"

#include <vector>

namespace ember {

class LatheMesh : public Mesh {
    EMBER_TYPE(LatheMesh, Mesh)
protected:
    MeshData Build() const override;
    const char* SourceField() const override { return "profile"; }

private:
    std::vector<Vector2> profile_;
    int segments_ = 12;
    bool smooth_ = true;
};

} // namespace ember
