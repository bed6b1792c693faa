/*
 * Looks a name up under resources/ with a loader made for the call, and throws if loading gathered
 * errors.
 */
#include "ember/content/Resources.h"

#include "ember/content/ContentLoader.h"
#include "ember/reflect/ContentRoot.h"

namespace ember {

Object* Resources::LoadObject(const std::string& name) {
    ContentLoader loader(ContentRoot::Get());
    const std::string path = "resources/" + name;
    // An empty name or absent file gives null, not an error.
    if (name.empty() || !loader.FileExists(path)) return nullptr;
    Object* object = loader.LoadAsset(path);
    loader.ThrowIfErrors();
    return object;
}

} // namespace ember
