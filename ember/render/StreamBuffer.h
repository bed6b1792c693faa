// StreamBuffer: a GL vertex buffer refilled every frame with per-instance data. It grows to the largest upload seen
// and never shrinks, so a warm frame asks the driver for no new storage.
#pragma once

#include <cstddef>

namespace ember {

class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(StreamBuffer&& other) noexcept;
    StreamBuffer& operator=(StreamBuffer&& other) noexcept;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    unsigned Handle() const { return buffer; }
    // Replaces the contents with `bytes` bytes from `data`; leaves no array buffer bound.
    void Upload(const void* data, std::size_t bytes);

private:
    unsigned buffer = 0;
    std::size_t capacity = 0;
};

} // namespace ember
