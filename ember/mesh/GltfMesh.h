// GltfMesh: a mesh exported from a modelling tool as glTF 2.0 (`file`: a .gltf or .glb of the content tree). Every
// triangle primitive of the default scene is merged with its node placement; vertex colours and each material's
// base colour become vertex colours; the first morph target, where the file has one, is the molten form.
// glTF is right-handed with its model facing +z, so x is mirrored (and the winding turned) into our left-handed
// world: the model keeps facing +z with its right side on our +x. Textures are not read. The file and the buffers it
// names are content files (ContentFile), and every count and offset in it is checked against the data it has.
#pragma once

#include "ember/mesh/Mesh.h"

#include <string>

namespace ember {

class GltfMesh : public Mesh {
    EMBER_TYPE(GltfMesh, Mesh)
protected:
    MeshData Build() const override;
    const char* SourceField() const override { return "file"; }

private:
    std::string file_;
};

} // namespace ember
