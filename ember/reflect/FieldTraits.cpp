/*
 * Turns JSON into numbers, math values and whole records, and back. Readers check the JSON kind
 * first and throw ContentError on a mismatch; each loop over elements or fields catches that
 * error, puts its own index or field name in front and rethrows, so the path grows from the
 * innermost value outwards. The record functions walk a TypeInfo and hand each field's address to
 * its codec, which may lead back here for nested records.
 */
#include "ember/reflect/FieldTraits.h"

#include <cmath>
#include <cstdio>

namespace ember {

namespace detail {

namespace {
// Wording for error messages; signed and unsigned integers both reach the default branch.
const char* KindOf(const nlohmann::json& j) {
    switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true/false";
    case nlohmann::json::value_t::string: return "a text";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::number_float: return "a decimal number";
    default: return "a number";
    }
}

// Accepts minCount to N elements and leaves the rest of out as the caller filled it, so callers
// must initialise the array first.
template <size_t N> void ReadFloats(const nlohmann::json& j, float (&out)[N], size_t minCount, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > N)
        throw ContentError(std::string("expected ") + what + ", got " +
                           (j.is_array() ? "a list of " + std::to_string(j.size()) : KindOf(j)));
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number())
            throw ContentError(std::string("expected ") + what + ", got " + KindOf(j[i]) + " at [" + std::to_string(i) +
                               "]");
        try {
            out[i] = ReadNumber(j[i]);
        } catch (ContentError& e) {
            e.PrependIndex(i);
            throw;
        }
    }
}
} // namespace

void ThrowWrongKind(const std::string& expected, const nlohmann::json& got) {
    throw ContentError("expected " + expected + ", got " + KindOf(got));
}

float ReadNumber(const nlohmann::json& value) {
    if (!value.is_number()) ThrowWrongKind("a number", value);
    // Checked as a double because 1e39 fits one but not a float. NaN needs isfinite, since it
    // would pass the size comparison.
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 3.4e38) throw ContentError("number out of range");
    return static_cast<float>(d);
}

// Writes straight into record, so a throw leaves the earlier fields changed; callers needing all
// or nothing pass a fresh record. Fields absent from the JSON keep their value.
void ReadRecordFields(const TypeInfo& type, void* record, const nlohmann::json& value, ReadContext& context) {
    if (!value.is_object()) ThrowWrongKind("an object of " + type.Name() + " fields", value);
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        try {
            // A runtime field is refused like a misspelt one, so content cannot set it.
            if (!field || !field->editor) throw ContentError("unknown field of " + type.Name());
            field->codec->Read(field->access(record), it.value(), context);
        } catch (ContentError& e) {
            e.PrependField(it.key());
            throw;
        }
    }
}

// Starts from an explicit object so that a record without editor fields gives {} and not null. The
// const_cast is there because access takes a mutable owner; the codec's Write gets the address as
// const.
nlohmann::json WriteRecordFields(const TypeInfo& type, const void* record) {
    nlohmann::json j = nlohmann::json::object();
    for (const FieldInfo* f : type.AllFields())
        if (f->editor) j[f->name] = f->codec->Write(f->access(const_cast<void*>(record)));
    return j;
}

// Runtime fields are included, unlike in reading and writing, because assigning a record copies
// their references too.
void RemapRecordFields(const TypeInfo& type, void* record, const ObjectRemap& remap) {
    for (const FieldInfo* f : type.AllFields()) f->codec->Remap(f->access(record), remap);
}

} // namespace detail

void FieldTraits<Vector2>::Read(Vector2& v, const nlohmann::json& j, ReadContext&) {
    float f[2] = {};
    detail::ReadFloats(j, f, 2, "[x, y]");
    v = Vector2(f[0], f[1]);
}

void FieldTraits<Vector3>::Read(Vector3& v, const nlohmann::json& j, ReadContext&) {
    float f[3] = {};
    detail::ReadFloats(j, f, 3, "[x, y, z]");
    v = Vector3(f[0], f[1], f[2]);
}

void FieldTraits<Quaternion>::Read(Quaternion& v, const nlohmann::json& j, ReadContext&) {
    float f[3] = {};
    detail::ReadFloats(j, f, 3, "euler angles [x, y, z]");
    v = Quaternion::Euler(f[0], f[1], f[2]);
}

nlohmann::json FieldTraits<Quaternion>::Write(const Quaternion& v) {
    const Vector3 e = v.eulerAngles();
    return {e.x, e.y, e.z};
}

void FieldTraits<Color>::Read(Color& v, const nlohmann::json& j, ReadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // The length test is needed because sscanf ignores what follows the last match. "#ff8000"
        // has 7 characters and gives 255, 128, 0 with alpha left at 255, so about (1, 0.5, 0, 1).
        const bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%02x%02x%02x", &r, &g, &b) == 3) ||
                        (s.size() == 9 && std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a) == 4);
        if (!ok) throw ContentError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        v = Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
        return;
    }
    // Alpha starts at 1, so a list of three gives an opaque colour.
    float f[4] = {0, 0, 0, 1};
    detail::ReadFloats(j, f, 3, "a colour [r, g, b(, a)]");
    v = Color(f[0], f[1], f[2], f[3]);
}

} // namespace ember
