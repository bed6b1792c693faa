#include "ember/reflect/TypeRegistry.h"

#include <map>
#include <stdexcept>

namespace ember {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
    static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
    return types;
}
} // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Add(std::string name, const TypeInfo* base) {
    auto& types = Types();
    // Two types under one name would leave content unable to tell them apart; this fails at start-up.
    if (types.contains(name)) throw std::logic_error("Two types are registered under the name " + name);
    auto info = std::make_unique<TypeInfo>(name, base);
    TypeInfo& ref = *info;
    types.emplace(std::move(name), std::move(info));
    return ref;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, info] : Types()) all.push_back(info.get());
    return all;
}

} // namespace ember
