// Test access to editor fields, the way content sets them: by name through the reflection registry, with the
// value's type checked against the registered field.
#pragma once

#include "ember/core/Object.h"
#include "ember/core/Ref.h"

#include <stdexcept>
#include <string>

namespace testing_support {

template <class T> T& Field(ember::Object& object, std::string_view name) {
    const ember::FieldInfo* field = object.GetType().FindField(name);
    if (!field) throw std::invalid_argument(object.GetType().Name() + " has no field " + std::string(name));
    if (field->codec != &ember::FieldCodecFor<T>::Instance())
        throw std::invalid_argument(object.GetType().Name() + "." + std::string(name) + " is a " +
                                    field->codec->TypeName() + ", not a " + ember::FieldTraits<T>::Name());
    return *static_cast<T*>(field->access(&object));
}

template <class T> void SetField(ember::Object& object, std::string_view name, T value) {
    Field<T>(object, name) = std::move(value);
}

// The same for a plain record (a load, a settings block), by its registered type.
template <class T, class R> T& RecordField(R& record, std::string_view name) {
    const ember::FieldInfo* field = R::StaticType().FindField(name);
    if (!field) throw std::invalid_argument(R::StaticType().Name() + " has no field " + std::string(name));
    if (field->codec != &ember::FieldCodecFor<T>::Instance())
        throw std::invalid_argument(R::StaticType().Name() + "." + std::string(name) + " is a " +
                                    field->codec->TypeName() + ", not a " + ember::FieldTraits<T>::Name());
    return *static_cast<T*>(field->access(&record));
}

} // namespace testing_support
