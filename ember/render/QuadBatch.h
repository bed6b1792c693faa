// QuadBatch: many quads in one instanced draw. A unit quad, corners (0,0) to (1,1) at attribute 0, is shared by every
// instance; each instance adds its own float attributes (a billboard's centre, a UI rectangle, a glyph's place in the
// atlas).
#pragma once

#include "ember/render/StreamBuffer.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace ember {

class QuadBatch {
public:
    static constexpr unsigned kCornerLocation = 0;

    struct Attribute {
        unsigned location;
        int components;
        std::size_t offset;
    };

    QuadBatch(std::size_t instanceStride, std::initializer_list<Attribute> attributes);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Uploads `count` instances of `instanceStride` bytes each and draws them with the program in use.
    void Draw(const void* data, std::size_t count);

    template <class Instance> void Draw(const std::vector<Instance>& data) {
        if (!data.empty()) Draw(data.data(), data.size());
    }

private:
    std::size_t stride;
    StreamBuffer instances;
    unsigned vertexArray = 0;
    unsigned cornerBuffer = 0;
};

} // namespace ember
