/*
 * Pairs four shared corners with per-instance attributes read from a stream buffer. The
 * constructor records that layout in a vertex array, so a draw just uploads bytes and issues one
 * instanced strip. The stride also sizes the upload, so the data given to Draw must match it.
 */
#include "ember/render/QuadBatch.h"

#include "ember/platform/Gl.h"

namespace ember {

QuadBatch::QuadBatch(std::size_t instanceStride, std::initializer_list<Attribute> attributes) : stride(instanceStride) {
    static constexpr float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &cornerBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kCornerLocation);
    glVertexAttribPointer(kCornerLocation, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer captures the buffer bound at the time of the call, so the instance
    // buffer must be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, instances.Handle());
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(a.offset));
        // Divisor 1 advances the attribute once per instance, while the corner advances per
        // vertex.
        glVertexAttribDivisor(a.location, 1);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

QuadBatch::~QuadBatch() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &cornerBuffer);
}

void QuadBatch::Draw(const void* data, std::size_t count) {
    instances.Upload(data, count * stride);
    glBindVertexArray(vertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    glBindVertexArray(0);
}

} // namespace ember
