// SerializableDictionary<TKey, TValue>: one editable key/value pair. A list of them stands in for a dictionary
// where a designer must see one; there is no lookup, users walk the list.
#pragma once

#include "ember/reflect/FieldTraits.h"

template <class TKey, class TValue> struct SerializableDictionary {
    // Both halves are value-initialised, so a new pair of int and float holds 0 and 0.
    TKey Key{};
    TValue Value{};
};

template <class TKey, class TValue> struct ember::FieldTraits<SerializableDictionary<TKey, TValue>> {
    using Pair = SerializableDictionary<TKey, TValue>;
    static std::string Name() { return "pair of " + FieldTraits<TKey>::Name() + " and " + FieldTraits<TValue>::Name(); }
    // The adapter lives on the stack and refers to v, so it is valid only during this visit.
    static void Visit(Pair& v, FieldVisitor& visitor) {
        Fields fields(v);
        visitor.Fields(fields);
    }
    // Each half goes through its own type's traits, so a pair can be nested wherever its two types
    // can.
    static void Remap(Pair& v, const ObjectRemap& remap) {
        FieldTraits<TKey>::Remap(v.Key, remap);
        FieldTraits<TValue>::Remap(v.Value, remap);
    }

private:
    class Fields final : public FieldVisitor::Record {
    public:
        explicit Fields(Pair& pair) : pair_(pair) {}
        std::string Expected() const override { return "an object with Key and Value"; }
        std::string Unknown() const override { return "unknown field of a key/value pair (expected Key and Value)"; }
        void* Get() override { return &pair_; }
        // Addresses come from the record passed in, not from pair_, because Replace has a
        // temporary pair filled first.
        std::vector<FieldVisitor::Member> MembersOf(void* record) const override {
            auto& pair = *static_cast<Pair*>(record);
            return {{"Key", &FieldCodecFor<TKey>::Instance(), &pair.Key},
                    {"Value", &FieldCodecFor<TValue>::Instance(), &pair.Value}};
        }
        // The old pair is overwritten only after fill returns, so a fill that throws leaves it
        // whole. Members that fill skips end up with their defaults, not their old values.
        void Replace(const std::function<void(void*)>& fill) override {
            Pair fresh;
            fill(&fresh);
            pair_ = std::move(fresh);
        }

    private:
        Pair& pair_;
    };
};
