/*
 * Converts C++ records to JSON text and back by recursing over the field list each record type
 * returns from Fields(), with a compile-time branch on the type choosing how a value is handled.
 * Writing appends everything to one string. Reading parses the text into a document first, then
 * walks document and record together; a value of the wrong type is noted in the result with its
 * path and the walk carries on. If a number overflows float, the text is parsed again with doubles
 * and goes through the same templates.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/JsonField.h"
#include "engine/json/JsonReadResult.h"

namespace engine {

// Writes records as compact JSON in declared field order and reads them back.
// Supported field types: std::int32_t, float, bool, std::string, enumerations
// (stored as 32-bit integers), nested records and std::vector of any of these.
class JsonRecord {
public:
    // Numbers that are not integers are parsed straight to float, so a written
    // float reads back as the very same 32-bit value.
    using Document = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

    template <JsonRecordType T>
    static std::string Write(const T& record) {
        // Nested values append to this same string, so no temporary text is built per level. The
        // reserve is only a starting size; longer records let the string grow.
        std::string out;
        out.reserve(1024);
        AppendValue(out, record);
        return out;
    }

    // Reads text into record. Missing keys keep the record's current values, unknown
    // keys are ignored. See JsonReadResult for what happens on errors.
    template <JsonRecordType T>
    static JsonReadResult Read(std::string_view text, T& record) {
        JsonReadResult result;
        Document doc;
        // Only ReadDocument gets the record, so text that fails to parse leaves it exactly as it
        // was.
        switch (Parse(text, doc, result)) {
            case Parsed::Ok:
                ReadDocument(doc, record, result);
                break;
            case Parsed::FloatOverflow: {
                // Some number does not fit a float: read with doubles so the error names its field.
                nlohmann::json wide;
                if (ParseWide(text, wide, result)) ReadDocument(wide, record, result);
                break;
            }
            case Parsed::Failed:
                break;
        }
        return result;
    }

    // Helpers for writers of JSON text.
    static void AppendString(std::string& out, std::string_view text);
    // Whole values with one decimal place ("50.0"), others in the shortest form
    // that reads back to the same float.
    static void AppendFloat(std::string& out, float value);
    static void AppendInt(std::string& out, std::int64_t value);

private:
    // FloatOverflow is not final: Read answers it with a second parse, while Failed ends the read.
    enum class Parsed { Ok, FloatOverflow, Failed };
    static Parsed Parse(std::string_view text, Document& doc, JsonReadResult& result);
    static bool ParseWide(std::string_view text, nlohmann::json& doc, JsonReadResult& result);

    // Each for both document kinds.
    static std::string Describe(const Document& value);
    static std::string Describe(const nlohmann::json& value);
    static bool ReadInt32(const Document& value, std::int32_t& out, const std::string& path, JsonReadResult& result);
    static bool ReadInt32(const nlohmann::json& value, std::int32_t& out, const std::string& path,
                          JsonReadResult& result);
    static bool ReadFloat(const Document& value, float& out, const std::string& path, JsonReadResult& result);
    static bool ReadFloat(const nlohmann::json& value, float& out, const std::string& path, JsonReadResult& result);

    // Records the mismatch and returns, without throwing. Callers skip the assignment, so the
    // field keeps its value and its siblings are still read.
    template <class J>
    static void TypeError(const J& value, const char* expected, const std::string& path, JsonReadResult& result) {
        result.Errors.push_back({path, std::string("expected ") + expected + ", found " + Describe(value)});
    }

    // Checks the root separately from ReadValue, because a root that is no object has to set
    // NotARecord as well as add an error. The walk starts with an empty path, so top-level fields
    // are named without a leading dot.
    template <class J, class T>
    static void ReadDocument(const J& doc, T& record, JsonReadResult& result) {
        if (!doc.is_object()) {
            result.NotARecord = true;
            result.Errors.push_back({"", "not an object: found " + Describe(doc)});
            return;
        }
        ReadValue(doc, record, std::string(), result);
    }

    // Tells vectors from other types at compile time; the specialization below matches any element
    // type and allocator.
    template <class T>
    struct IsVector : std::false_type {};
    template <class E, class A>
    struct IsVector<std::vector<E, A>> : std::true_type {};

    // Picks the output form by exact type and calls itself for elements and fields. A record with
    // an integer a = 1 and a vector b of true and false becomes {"a":1,"b":[true,false]}. An empty
    // vector gives [].
    template <class V>
    static void AppendValue(std::string& out, const V& value) {
        if constexpr (std::is_same_v<V, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<V>) {
            // The enumeration is stored by number, so renumbering its enumerators changes what
            // existing text means.
            AppendInt(out, static_cast<std::int32_t>(value));
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
            AppendInt(out, value);
        } else if constexpr (std::is_same_v<V, float>) {
            AppendFloat(out, value);
        } else if constexpr (std::is_same_v<V, std::string>) {
            AppendString(out, value);
        } else if constexpr (IsVector<V>::value) {
            out += '[';
            bool first = true;
            for (const auto& e : value) {
                if (!first) out += ',';
                first = false;
                AppendValue(out, e);
            }
            out += ']';
        } else if constexpr (JsonRecordType<V>) {
            out += '{';
            bool first = true;
            // The fold over the comma operator runs strictly left to right, which is what keeps
            // the declared field order. Clearing first inside it puts a comma before each field
            // except the first.
            std::apply(
                [&](const auto&... field) {
                    ((out += first ? "" : ",", first = false, AppendString(out, field.Name), out += ':',
                      AppendValue(out, value.*(field.Pointer))),
                     ...);
                },
                V::Fields());
            out += '}';
        } else {
            // The condition depends on V, so it fails only when this branch is instantiated for an
            // unsupported type; a plain false could reject the template itself.
            static_assert(sizeof(V) == 0, "field type not supported by JsonRecord");
        }
    }

    // Mirrors AppendValue branch by branch, so a type added to one needs its counterpart in the
    // other. J is either document kind, and path names the place of j for error messages.
    template <class J, class V>
    static void ReadValue(const J& j, V& out, const std::string& path, JsonReadResult& result) {
        if constexpr (std::is_same_v<V, bool>) {
            if (j.is_boolean())
                out = j.template get<bool>();
            else
                TypeError(j, "a boolean", path, result);
        } else if constexpr (std::is_enum_v<V>) {
            // Read into a temporary so that the enumeration changes only on success. The number is
            // not compared with the enumerators, so code that switches on the value needs a
            // default case.
            std::int32_t v = 0;
            if (ReadInt32(j, v, path, result)) out = static_cast<V>(v);
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
            ReadInt32(j, out, path, result);
        } else if constexpr (std::is_same_v<V, float>) {
            ReadFloat(j, out, path, result);
        } else if constexpr (std::is_same_v<V, std::string>) {
            if (j.is_string())
                out = j.template get_ref<const std::string&>();
            else
                TypeError(j, "a string", path, result);
        } else if constexpr (IsVector<V>::value) {
            if (!j.is_array()) {
                TypeError(j, "an array", path, result);
                return;
            }
            // An array replaces the old elements instead of merging with them. This comes after
            // the type check, so a value that is no array keeps the old contents.
            out.clear();
            out.reserve(j.size());
            for (std::size_t i = 0; i < j.size(); ++i) {
                // Each element starts from its type's defaults, so keys missing in a nested record
                // do not take values from an earlier element. An element of the wrong type is
                // still added, which keeps the indices aligned: ["a",5,"c"] read into strings
                // gives "a", "" and "c", with the error at [1].
                typename V::value_type e{};
                ReadValue(j[i], e, path + "[" + std::to_string(i) + "]", result);
                out.push_back(std::move(e));
            }
        } else if constexpr (JsonRecordType<V>) {
            if (!j.is_object()) {
                TypeError(j, "an object", path, result);
                return;
            }
            std::apply(
                [&](const auto&... field) {
                    (
                        [&] {
                            // A missing key is skipped here, but a key holding null is present and
                            // goes to ReadValue, where a string field, for one, reports it as a
                            // type error. Paths grow on the way down: "items", then "items[2]",
                            // then "items[2].id".
                            auto it = j.find(field.Name);
                            if (it != j.end())
                                ReadValue(*it, out.*(field.Pointer),
                                          path.empty() ? std::string(field.Name) : path + "." + field.Name, result);
                        }(),
                        ...);
                },
                V::Fields());
        } else {
            static_assert(sizeof(V) == 0, "field type not supported by JsonRecord");
        }
    }
};

}  // namespace engine
