// TypeReference: the content types as a designer reads them, straight from the reflection registry: every type
// content can name, and for one type its authored fields (kind, default and meaning), the methods response lists may
// call and the rules its values must keep. `meltfire types [TYPE]` prints it.
#pragma once

#include <optional>
#include <string>

namespace ember {

class TypeReference {
public:
    // One line per type, by kind (components, data assets, records), each "Name (base Base)".
    static std::string List();
    // Nothing when no type has that name. Defaults are read from a fresh instance in a scratch world, so call it
    // while no game world is running.
    static std::optional<std::string> Describe(const std::string& name);
};

} // namespace ember
