/*
 * Builds the asset's MeshData on the first successful call to data() and returns the kept copy
 * afterwards. Build supplies the raw shape; data() then tints it, adds a molten form if it has
 * none and validates it before storing. The content rule takes the same path, so checking a mesh
 * also leaves it built.
 */
#include "ember/mesh/Mesh.h"

#include "ember/core/ContentRules.h"

#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Mesh)

void Mesh::Describe(TypeBuilder<Mesh>& type) {
    EMBER_FIELD(type, Editor, color_, "the colour every vertex is tinted with");
    ContentRules::Add(type, [](const Mesh& mesh, RuleReport& report) {
        try {
            mesh.data();
        } catch (const std::invalid_argument& e) {
            report.Fail(mesh.SourceField(), e.what());
        }
    });
}

const MeshData& Mesh::data() const {
    if (data_) return *data_;
    if (failure_) throw std::invalid_argument(*failure_);
    // The flag is still set here only when Build has led back to this same mesh, as each way out
    // of Build clears it.
    if (building_) throw std::invalid_argument("mesh \"" + name() + "\" contains itself");
    building_ = true;
    MeshData built;
    try {
        built = Build();
    } catch (const std::invalid_argument& e) {
        building_ = false;
        // Only this exception type is remembered; after any other, the next call runs Build again.
        failure_ = e.what();
        throw;
    } catch (...) {
        building_ = false;
        throw;
    }
    building_ = false;
    const glm::vec4 tint(color_.r, color_.g, color_.b, color_.a);
    if (tint != glm::vec4(1.0f)) {
        built.colors.resize(built.positions.size(), glm::vec4(1.0f));
        for (glm::vec4& c : built.colors) c *= tint;
    }
    if (built.indices.empty()) throw std::invalid_argument("mesh \"" + name() + "\" has no triangles");
    if (built.moltenPositionOffsets.empty()) built.GenerateMoltenForm();
    built.Validate();
    data_ = std::move(built);
    return *data_;
}

} // namespace ember
