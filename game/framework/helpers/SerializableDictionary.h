// SerializableDictionary<TKey, TValue>: one editable key/value pair. A list of them stands in for a dictionary
// where a designer must see one; there is no lookup, users walk the list.
#pragma once

#include "ember/reflect/FieldTraits.h"

template <class TKey, class TValue> struct SerializableDictionary {
    TKey Key{};
    TValue Value{};
};

template <class TKey, class TValue> struct ember::FieldTraits<SerializableDictionary<TKey, TValue>> {
    using Pair = SerializableDictionary<TKey, TValue>;
    static std::string Name() { return "pair of " + FieldTraits<TKey>::Name() + " and " + FieldTraits<TValue>::Name(); }
    static void Read(Pair& v, const nlohmann::json& j, ReadContext& context) {
        if (!j.is_object()) detail::ThrowWrongKind("an object with Key and Value", j);
        Pair fresh;
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                if (it.key() == "Key")
                    FieldTraits<TKey>::Read(fresh.Key, it.value(), context);
                else if (it.key() == "Value")
                    FieldTraits<TValue>::Read(fresh.Value, it.value(), context);
                else
                    throw ContentError("unknown field of a key/value pair (expected Key and Value)");
            } catch (ContentError& e) {
                e.PrependField(it.key());
                throw;
            }
        }
        v = std::move(fresh);
    }
    static nlohmann::json Write(const Pair& v) {
        return {{"Key", FieldTraits<TKey>::Write(v.Key)}, {"Value", FieldTraits<TValue>::Write(v.Value)}};
    }
    static void Remap(Pair& v, const ObjectRemap& remap) {
        FieldTraits<TKey>::Remap(v.Key, remap);
        FieldTraits<TValue>::Remap(v.Value, remap);
    }
};
