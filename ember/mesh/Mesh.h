// Mesh: a mesh asset authored in content (a lathe or extrusion profile, a composition of parts, a glTF file), built
// into MeshData on first use and kept. The molten form is blend shape 0: the one a glTF file brings as its first
// morph target, else one generated from the shape. `color` tints every vertex. No GL here, so headless runs and
// tests read the same data the renderer uploads; content that does not build fails to load, naming its field.
#pragma once

#include "ember/core/Asset.h"
#include "ember/math/Color.h"
#include "ember/mesh/MeshData.h"

#include <optional>
#include <string>

namespace ember {

class Mesh : public Asset {
    EMBER_TYPE(Mesh, Asset)
public:
    // Throws std::invalid_argument when the authored data makes no mesh (also when a composition contains itself).
    const MeshData& data() const;

protected:
    virtual MeshData Build() const = 0;
    // The field whose content Build reads, for error messages.
    virtual const char* SourceField() const = 0;

private:
    Color color_ = Color::white();
    mutable std::optional<MeshData> data_;
    // Why it did not build, so that every mesh holding it fails at once rather than building it again.
    mutable std::optional<std::string> failure_;
    mutable bool building_ = false;
};

} // namespace ember
