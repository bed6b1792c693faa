#include "ember/reflect/TypeBuilder.h"

#include <string_view>

namespace ember::detail {

std::string ShortTypeName(const char* qualified) {
    const std::string_view name(qualified);
    const size_t colon = name.rfind("::");
    return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

} // namespace ember::detail
