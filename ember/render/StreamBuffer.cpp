/*
 * Owns one GL buffer and refills it from the start on each upload, reallocating only when the data
 * outgrows the storage. Moving hands over handle and capacity together, leaving 0 in both.
 */
#include "ember/render/StreamBuffer.h"

#include "ember/platform/Gl.h"

#include <utility>

namespace ember {

StreamBuffer::StreamBuffer() { glGenBuffers(1, &buffer); }

StreamBuffer::~StreamBuffer() {
    if (buffer != 0) glDeleteBuffers(1, &buffer);
}

StreamBuffer::StreamBuffer(StreamBuffer&& other) noexcept
    : buffer(std::exchange(other.buffer, 0)), capacity(std::exchange(other.capacity, 0)) {}

StreamBuffer& StreamBuffer::operator=(StreamBuffer&& other) noexcept {
    if (this != &other) {
        if (buffer != 0) glDeleteBuffers(1, &buffer);
        buffer = std::exchange(other.buffer, 0);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

void StreamBuffer::Upload(const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // Doubling leaves room for growth: 100 bytes into an empty buffer reserves 200, so a
        // following 180-byte upload needs no reallocation.
        capacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace ember
