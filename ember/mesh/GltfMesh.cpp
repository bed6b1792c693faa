/*
 * Reads a glTF model and flattens its node tree into a single MeshData. Build fetches the file
 * through ModelFiles, gives the bytes to tinygltf with callbacks that send each further file read
 * through the same checks and byte budget, and then has a Merger walk the nodes and append their
 * triangles. Positions, normals and morph offsets are mirrored in x on the way, because glTF is
 * right-handed and the engine's world left-handed. Problems found while merging are rethrown as
 * std::invalid_argument with the file's name in front.
 */
#include "ember/mesh/GltfMesh.h"

#include "ember/reflect/ContentFile.h"
#include "ember/reflect/ContentRoot.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

namespace ember {

namespace {

constexpr int kTriangles = 4;
constexpr std::size_t kMaxPlacements = 1 << 16;
// A model's file and the buffers it names, together.
constexpr std::size_t kMaxModelBytes = 4 * ContentFile::kMaxBytes;

// Takes the place of the image decoder. Reporting success lets a textured model load without its
// pixels being decoded; a false here would fail the whole load.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// Where an accessor's elements lie in its buffer, checked so that no count or offset in the file, however large,
// can wrap the arithmetic and reach outside the buffer view.
struct Elements {
    // Points into the model's own buffer, so it is valid only while the model lives and its
    // buffers are unchanged.
    const unsigned char* first = nullptr;
    // Bytes from the start of one element to the start of the next; larger than the element itself
    // when attributes are interleaved.
    std::size_t stride = 0;
    std::size_t count = 0;
};

// Follows the chain from accessor to buffer view to buffer and throws at the first broken link.
// elementSize must be above 0, because it becomes the stride, and so a divisor, when the view
// gives none.
Elements Locate(const tinygltf::Model& model, int index, std::size_t elementSize) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw std::invalid_argument(fmt::format("accessor {} does not exist", index));
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    if (accessor.sparse.isSparse) throw std::invalid_argument("sparse accessors are not read");
    if (accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size()))
        throw std::invalid_argument(fmt::format("accessor {} has no buffer view", index));
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
        throw std::invalid_argument(fmt::format("accessor {} has no buffer", index));
    const std::vector<unsigned char>& data = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    // Compares by subtracting from the known size instead of adding the file's numbers: byteOffset
    // + byteLength could wrap round to a small value, while the difference cannot once byteOffset
    // is known to fit.
    if (view.byteOffset > data.size() || view.byteLength > data.size() - view.byteOffset)
        throw std::invalid_argument(fmt::format("the buffer view of accessor {} reaches past its buffer", index));
    const std::size_t stride = view.byteStride ? view.byteStride : elementSize;
    const std::size_t room = view.byteLength;
    // The last element needs only its own bytes, not a full stride. With 44 bytes of room, stride
    // 24 and 12-byte elements, (44 - 12) / 24 is 1, so two elements fit although two strides would
    // take 48.
    if (accessor.count > 0 && (accessor.byteOffset > room || elementSize > room - accessor.byteOffset ||
                               accessor.count - 1 > (room - accessor.byteOffset - elementSize) / stride))
        throw std::invalid_argument(fmt::format("accessor {} reaches past its buffer view", index));
    return {data.data() + view.byteOffset + accessor.byteOffset, stride, accessor.count};
}

// An accessor's elements as floats, `width` per element (colours may leave out alpha, read as 1): float data as it
// is, normalised integers scaled to 0..1.
std::vector<float> ReadFloats(const tinygltf::Model& model, int index, int width) {
    if (index < 0 || index >= static_cast<int>(model.accessors.size()))
        throw std::invalid_argument(fmt::format("accessor {} does not exist", index));
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
    if (components != width && !(width == 4 && components == 3))
        throw std::invalid_argument(
            fmt::format("accessor {} has {} components, expected {}", index, components, width));
    const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
    if (componentSize <= 0)
        throw std::invalid_argument(fmt::format("accessor {} has a component type not read", index));
    const Elements elements = Locate(model, index, static_cast<std::size_t>(componentSize * components));
    // Filling with 1 supplies the missing alpha: a three-component colour read at width 4 writes
    // slots 0 to 2 and leaves slot 3 at 1.
    std::vector<float> out(elements.count * static_cast<std::size_t>(width), 1.0f);
    for (std::size_t i = 0; i < elements.count; ++i) {
        const unsigned char* element = elements.first + elements.stride * i;
        for (int c = 0; c < components; ++c) {
            const unsigned char* at = element + c * componentSize;
            float value = 0.0f;
            switch (accessor.componentType) {
            // Values are copied out bytewise because an element may start at an address not
            // aligned for its type.
            case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, at, sizeof value); break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: value = static_cast<float>(*at) / 255.0f; break;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t raw = 0;
                std::memcpy(&raw, at, sizeof raw);
                value = static_cast<float>(raw) / 65535.0f;
                break;
            }
            // Signed and 32-bit integer components have a known size and so pass the check above;
            // they are turned away here, at the first element.
            default: throw std::invalid_argument(fmt::format("accessor {} has a component type not read", index));
            }
            out[i * static_cast<std::size_t>(width) + static_cast<std::size_t>(c)] = value;
        }
    }
    return out;
}

// Returns indices relative to the primitive's own vertices. The length is a multiple of 3 and each
// value is below vertexCount, which AddPrimitive relies on when it uses them as subscripts without
// further checks.
std::vector<std::uint32_t> ReadIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive,
                                       std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    if (primitive.indices < 0) {
        // Without an index accessor the vertices are used in order, three to a triangle.
        for (std::uint32_t i = 0; i < vertexCount; ++i) indices.push_back(i);
    } else {
        if (primitive.indices >= static_cast<int>(model.accessors.size()))
            throw std::invalid_argument(fmt::format("accessor {} does not exist", primitive.indices));
        const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(primitive.indices)];
        const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        if (size != 1 && size != 2 && size != 4) throw std::invalid_argument("indices of an unknown size");
        const Elements elements = Locate(model, primitive.indices, static_cast<std::size_t>(size));
        // Checked before the resize, so that an oversized list is refused before memory is taken
        // for it.
        MeshData::CheckSize(0, elements.count, "the model");
        indices.resize(elements.count);
        for (std::size_t i = 0; i < elements.count; ++i) {
            std::uint32_t value = 0;
            // Copies 1, 2 or 4 bytes into the low end of a zeroed value, which relies on a
            // little-endian machine like the file's own order: the bytes 34 12 (hex) read as
            // 0x1234.
            std::memcpy(&value, elements.first + elements.stride * i, static_cast<std::size_t>(size));
            indices[i] = value;
        }
    }
    if (indices.size() % 3 != 0) throw std::invalid_argument("a triangle list whose length is not a multiple of 3");
    for (const std::uint32_t index : indices)
        if (index >= vertexCount) throw std::invalid_argument(fmt::format("index {} points past the vertices", index));
    return indices;
}

// A full matrix takes precedence over separate translation, rotation and scale. glTF and glm both
// store matrices by column, so the 16 numbers copy straight across. Parts the node leaves out
// count as identity.
glm::mat4 LocalMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::dmat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = node.matrix[static_cast<std::size_t>(i)];
        return glm::mat4(m);
    }
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a quaternion as x, y, z, w but glm's constructor takes w first, hence index 3 in
    // front. Multiplying in the order translation, rotation, scale makes the scale act on a point
    // first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                      static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// The files a model names (its buffers, and images, which are read but not used) are content files under the
// same rules as the model itself: inside the tree, regular, of bounded size.
struct ModelFiles {
    explicit ModelFiles(std::filesystem::path tree) : root(std::move(tree)) {}

    std::filesystem::path root;
    // Bytes read so far for this model, its main file included. Take never lets it exceed
    // kMaxModelBytes, so the subtraction there cannot wrap.
    std::size_t bytes = 0;
    // The first refusal, worded for the user. Build prefers it to the loader's error text, and
    // later refusals do not overwrite it.
    std::string refused;

    // Says yes to every path, so that a missing file still gets as far as Read, where the reason
    // is recorded.
    static bool Exists(const std::string&, void*) { return true; }
    // Hands the path back unchanged, so no home folder or environment variable in it is expanded.
    static std::string AsNamed(const std::string& path, void*) { return path; }
    static bool NoWrite(std::string* error, const std::string&, const std::vector<unsigned char>&, void*) {
        if (error) *error = "models are not written";
        return false;
    }
    // The loader passes back the user pointer set in Callbacks, which is how this static function
    // reaches the budget and the refusal text.
    static bool Read(std::vector<unsigned char>* out, std::string* error, const std::string& path, void* self) {
        auto& files = *static_cast<ModelFiles*>(self);
        const std::string problem = files.Take(path, *out);
        if (problem.empty()) return true;
        if (files.refused.empty())
            files.refused = fmt::format("its file \"{}\" {}", path,
                                        problem == ContentFile::kMissing ? "does not exist" : "is " + problem);
        if (error) *error = problem;
        return false;
    }

    // What ContentFile::Read says, or why the model may not have the file.
    std::string Take(const std::string& path, std::vector<unsigned char>& out) {
        // Normalised before the check, so the path is judged by where it ends: "a/../../b" becomes
        // "../b".
        const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
        if (!ContentRoot::IsInsideTree(normal)) return "outside the content tree";
        std::string text;
        if (std::string problem = ContentFile::Read(root, normal.string(), text); !problem.empty()) return problem;
        // Compared before adding, so a refused file leaves both the count and the output
        // untouched.
        if (text.size() > kMaxModelBytes - bytes)
            return fmt::format("more than the {} MiB a model's files may hold together", kMaxModelBytes >> 20);
        bytes += text.size();
        out.assign(text.begin(), text.end());
        return {};
    }

    // The callbacks hold a bare pointer to this object, so it must stay in place and outlive the
    // loading.
    tinygltf::FsCallbacks Callbacks() { return {Exists, AsNamed, Read, NoWrite, this}; }
};

// Collects primitives into one growing MeshData in which each vertex has a position, normal,
// colour and pair of molten offsets at the same index. Call AddNode or AddMesh as often as needed,
// then Take once, since it moves the result out. The model is held by reference and must outlive
// the Merger.
class Merger {
public:
    explicit Merger(const tinygltf::Model& model) : model_(model) {}

    // Walks depth first, with roots at depth 0. A loop among the nodes has no other mark than
    // endless descent, so the depth limit is what stops it.
    void AddNode(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || index >= static_cast<int>(model_.nodes.size()) || depth > 64)
            throw std::invalid_argument(fmt::format("node {} does not exist or the nodes form a loop", index));
        // Nodes that name the same children twice over double at every level.
        if (++placements_ > kMaxPlacements)
            throw std::invalid_argument(fmt::format("the model places more than {} nodes", kMaxPlacements));
        const tinygltf::Node& node = model_.nodes[index];
        // The parent stands on the left, so a point goes through the node's own transform first
        // and its ancestors' after.
        const glm::mat4 world = parent * LocalMatrix(node);
        // A mesh index past the end makes at() throw std::out_of_range, which Build turns into a
        // message about the file.
        if (node.mesh >= 0) AddMesh(model_.meshes.at(node.mesh), world);
        for (const int child : node.children) AddNode(child, world, depth + 1);
    }

    // Primitives that are not plain triangle lists, such as points, lines, strips and fans, are
    // skipped without an error.
    void AddMesh(const tinygltf::Mesh& mesh, const glm::mat4& world) {
        for (const tinygltf::Primitive& primitive : mesh.primitives)
            if (primitive.mode == kTriangles || primitive.mode == -1) AddPrimitive(primitive, world);
    }

    // AddPrimitive writes molten offsets for every primitive, zeros where it has no morph target,
    // to keep the arrays in step. If no primitive had a target they are all zero and are dropped
    // here.
    MeshData Take() {
        if (!anyMorph_) {
            out_.moltenPositionOffsets.clear();
            out_.moltenNormalOffsets.clear();
        }
        return std::move(out_);
    }

private:
    void AddPrimitive(const tinygltf::Primitive& primitive, const glm::mat4& world) {
        const auto attribute = [&](const std::map<std::string, int>& from, const char* name) {
            const auto found = from.find(name);
            return found == from.end() ? -1 : found->second;
        };
        const int positionAt = attribute(primitive.attributes, "POSITION");
        if (positionAt < 0) throw std::invalid_argument("a primitive without positions");
        const std::vector<float> positions = ReadFloats(model_, positionAt, 3);
        const std::size_t count = positions.size() / 3;
        // Read before anything is appended, so the combined size is checked ahead of the output
        // growing.
        const std::vector<std::uint32_t> indices = ReadIndices(model_, primitive, count);
        MeshData::CheckSize(out_.positions.size() + count, out_.indices.size() + indices.size(), "the model");

        // Mirroring x, then the node's own handedness, decide whether the winding turns.
        const glm::mat3 mirror(glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
        const glm::mat3 linear = mirror * glm::mat3(world);
        const glm::mat3 normalMatrix = glm::inverseTranspose(linear);
        // The translation is mirrored like the points: a node at (5, 2, 1) ends up at (-5, 2, 1).
        const glm::vec3 translation = mirror * glm::vec3(world[3]);
        // An unscaled node gives a linear part of diag(-1, 1, 1) with determinant -1, so its
        // winding turns. A node scaled by -1 in x cancels the mirror, the determinant is +1 and
        // the winding stays.
        const bool turn = glm::determinant(linear) < 0.0f;

        // The file's indices start at 0 for each primitive; adding base moves them past the
        // vertices already collected.
        const auto base = static_cast<std::uint32_t>(out_.positions.size());
        for (std::size_t i = 0; i < count; ++i)
            out_.positions.push_back(linear * glm::make_vec3(&positions[i * 3]) + translation);

        const int normalAt = attribute(primitive.attributes, "NORMAL");
        if (normalAt >= 0) {
            const std::vector<float> normals = ReadFloats(model_, normalAt, 3);
            if (normals.size() != positions.size())
                throw std::invalid_argument("normals and positions differ in count");
            for (std::size_t i = 0; i < count; ++i)
                out_.normals.push_back(glm::normalize(normalMatrix * glm::make_vec3(&normals[i * 3])));
        } else {
            // No normals in the file: each vertex takes the sum of its faces' normals.
            std::vector<glm::vec3> sums(count, glm::vec3(0.0f));
            // The cross product is twice as long as the triangle's area, so larger faces weigh
            // more in the sum.
            for (std::size_t t = 0; t < indices.size(); t += 3) {
                const glm::vec3& a = out_.positions[base + indices[t]];
                glm::vec3 n =
                    glm::cross(out_.positions[base + indices[t + 1]] - a, out_.positions[base + indices[t + 2]] - a);
                // The positions are already mirrored but the indices still have the file's
                // winding, so the cross product points inward here and has to be flipped.
                if (turn) n = -n;
                for (int k = 0; k < 3; ++k) sums[indices[t + static_cast<std::size_t>(k)]] += n;
            }
            // A vertex used by no face, or only by faces without area, has a zero sum; it gets the
            // up vector, since normalising zero would give NaN.
            for (const glm::vec3& s : sums)
                out_.normals.push_back(glm::length(s) > 0.0f ? glm::normalize(s) : glm::vec3(0, 1, 0));
        }

        // The material's base colour multiplies the vertex colours; whichever of the two is absent
        // counts as white.
        glm::vec4 baseColor(1.0f);
        if (primitive.material >= 0) {
            const std::vector<double>& factor =
                model_.materials.at(primitive.material).pbrMetallicRoughness.baseColorFactor;
            if (factor.size() == 4) baseColor = glm::vec4(factor[0], factor[1], factor[2], factor[3]);
        }
        const int colorAt = attribute(primitive.attributes, "COLOR_0");
        const std::vector<float> colors = colorAt >= 0 ? ReadFloats(model_, colorAt, 4) : std::vector<float>();
        if (colorAt >= 0 && colors.size() / 4 != count)
            throw std::invalid_argument("colours and positions differ in count");
        out_.colors.resize(base, glm::vec4(1.0f));
        for (std::size_t i = 0; i < count; ++i)
            out_.colors.push_back(baseColor * (colors.empty() ? glm::vec4(1.0f) : glm::make_vec4(&colors[i * 4])));

        std::vector<float> moltenPositions(count * 3, 0.0f), moltenNormals(count * 3, 0.0f);
        // Only the first morph target is read, and it becomes the molten shape. A target may leave
        // out positions or normals, and the zeros set above then mean no change.
        if (!primitive.targets.empty()) {
            anyMorph_ = true;
            const int p = attribute(primitive.targets[0], "POSITION");
            const int n = attribute(primitive.targets[0], "NORMAL");
            if (p >= 0) moltenPositions = ReadFloats(model_, p, 3);
            if (n >= 0) moltenNormals = ReadFloats(model_, n, 3);
            if (moltenPositions.size() != positions.size() || moltenNormals.size() != positions.size())
                throw std::invalid_argument("the first morph target and the positions differ in count");
        }
        // Morph data are differences, not places, so they take the linear part without the
        // translation.
        for (std::size_t i = 0; i < count; ++i) {
            out_.moltenPositionOffsets.push_back(linear * glm::make_vec3(&moltenPositions[i * 3]));
            out_.moltenNormalOffsets.push_back(normalMatrix * glm::make_vec3(&moltenNormals[i * 3]));
        }

        for (std::size_t t = 0; t < indices.size(); t += 3) {
            const std::uint32_t a = base + indices[t], b = base + indices[t + 1], c = base + indices[t + 2];
            // glTF's outward faces wind the other way once mirrored; a node that mirrors them itself turns them back.
            if (turn)
                out_.indices.insert(out_.indices.end(), {a, c, b});
            else
                out_.indices.insert(out_.indices.end(), {a, b, c});
        }
    }

    const tinygltf::Model& model_;
    MeshData out_;
    bool anyMorph_ = false;
    // Counts visits, not distinct nodes: a node reached through two parents counts twice.
    std::size_t placements_ = 0;
};

} // namespace

EMBER_DEFINE_TYPE(GltfMesh)

void GltfMesh::Describe(TypeBuilder<GltfMesh>& type) {
    EMBER_FIELD(type, Editor, file_, "the glTF file, relative to the content tree");
}

MeshData GltfMesh::Build() const {
    const std::filesystem::path file(file_);
    const std::string extension = file.extension().string();
    if ((extension != ".gltf" && extension != ".glb") || !ContentRoot::IsInsideTree(file))
        throw std::invalid_argument("expected a .gltf or .glb file of the content tree");
    ModelFiles files(ContentRoot::Get());
    std::vector<unsigned char> bytes;
    // The main file goes through Take as well, so it obeys the same path rules and uses up part of
    // the shared budget.
    const std::string problem = files.Take(file_, bytes);
    if (problem == ContentFile::kMissing) throw std::invalid_argument("no glTF file \"" + file_ + "\"");
    if (!problem.empty()) throw std::invalid_argument("the glTF file is " + problem);

    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(SkipImage, nullptr);
    loader.SetFsCallbacks(files.Callbacks());
    tinygltf::Model model;
    std::string error, warning;
    // The loader puts this folder in front of the names it finds, which makes them relative to the
    // content tree: "props/car.gltf" naming "car.bin" asks for "props/car.bin".
    const std::string folder = file.parent_path().string();
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool read = extension == ".glb"
                          ? loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), size, folder)
                          : loader.LoadASCIIFromString(&model, &error, &warning,
                                                       reinterpret_cast<const char*>(bytes.data()), size, folder);
    if (!read) {
        // A refused file explains the failure better than the loader's text, so it is reported
        // first.
        if (!files.refused.empty()) throw std::invalid_argument("\"" + file_ + "\": " + files.refused);
        throw std::invalid_argument("\"" + file_ + "\" is no glTF file we can read: " + error);
    }

    try {
        Merger merger(model);
        // Only one scene is merged: the default one, or the first if none is marked. Nodes outside
        // it are left out. A file without scenes has each mesh added once, untransformed, whatever
        // its nodes say.
        if (!model.scenes.empty()) {
            const int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
            for (const int node : model.scenes.at(static_cast<std::size_t>(scene)).nodes)
                merger.AddNode(node, glm::mat4(1.0f), 0);
        } else {
            for (const tinygltf::Mesh& mesh : model.meshes) merger.AddMesh(mesh, glm::mat4(1.0f));
        }
        return merger.Take();
    } catch (const std::out_of_range&) {
        throw std::invalid_argument("\"" + file_ + "\" refers to a part it does not have");
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument("\"" + file_ + "\": " + e.what());
    }
}

} // namespace ember
