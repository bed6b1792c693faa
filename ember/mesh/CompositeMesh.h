// CompositeMesh: a model put together from parts (primitives or other mesh assets), each with its own placement and
// colour, for the things that are several shapes (the machine, a soldier, a car). The whole melts as one: its
// molten form is generated for the composed shape, not taken from the parts.
#pragma once

#include "ember/mesh/Mesh.h"
#include "ember/mesh/MeshPart.h"

#include <vector>

namespace ember {

class CompositeMesh : public Mesh {
    EMBER_TYPE(CompositeMesh, Mesh)
protected:
    MeshData Build() const override;
    const char* SourceField() const override { return "parts"; }

private:
    std::vector<MeshPart> parts_;
};

} // namespace ember
