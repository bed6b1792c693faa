// FieldJson: a field as content's JSON: read from what a file says, with an error naming what is wrong and where,
// and written back as the file would say it. Works on any field its FieldCodec describes.
#pragma once

#include <nlohmann/json.hpp>

namespace ember {

class FieldCodec;
class ReadContext;

class FieldJson {
public:
    // Throws ContentError; the field keeps its value when the read fails.
    static void Read(const FieldCodec& codec, void* field, const nlohmann::json& value, ReadContext& context);
    static nlohmann::json Write(const FieldCodec& codec, const void* field);
};

} // namespace ember
