#pragma once
// XcbReply: a reply or error that XCB hands over for the caller to free,
// freed on every way out. Header only, so that what uses it links XCB
// itself and the platform library does not.

#include <cstdlib>
#include <memory>

namespace platform {

struct FreeWithFree {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeWithFree>;

} // namespace platform
