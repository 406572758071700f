/*
 * Holds the shared groundwork for reading and writing JSON records. The Append functions write
 * strings, floats and integers onto the end of a text; Parse and ParseWide turn text into a
 * document, and the Read functions take single numbers out of it with type and range checks. A
 * refused number is added to the JsonReadResult with its path, and its target keeps its value.
 * Each reader is one template behind two overloads, for Document and for nlohmann::json.
 */
#include "engine/json/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"

namespace engine {

void JsonRecord::AppendString(std::string& out, std::string_view text) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        // Unsigned, because a signed char would make UTF-8 bytes negative and send them into the
        // control-character branch below.
        auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += hex[u >> 4];
                    out += hex[u & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void JsonRecord::AppendFloat(std::string& out, float value) {
    if (!std::isfinite(value)) {
        // JSON has no spelling for these; keep the text readable.
        Log::Warning("JsonRecord: a non-finite float was written as a finite number");
        // NaN becomes 0, and an infinity the largest float with its sign.
        value = std::isnan(value) ? 0.0f : std::copysign(std::numeric_limits<float>::max(), value);
    }
    char buf[64];
    std::to_chars_result r;
    // A whole value is written in fixed form with .0 added, so 3 gives 3.0 and reads back as a
    // float, not an integer; 0.1f takes the shortest form that reads back equal, 0.1.
    bool whole = value == std::trunc(value);
    if (whole)
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    else
        r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
    if (whole) out += ".0";
}

void JsonRecord::AppendInt(std::string& out, std::int64_t value) {
    // The longest value, the lowest 64-bit integer, takes 20 characters.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

namespace {

std::string WithoutTag(const char* what) {
    // Drop the library's "[json.exception.parse_error.101] " tag.
    std::string text = what;
    if (auto p = text.find("] "); p != std::string::npos) text = text.substr(p + 2);
    return text;
}

template <class J>
std::string DescribeValue(const J& value) {
    if (value.is_object() || value.is_array()) return std::string(value.type_name());
    std::string shown = value.dump();
    // 37 characters and three dots make 40 at most.
    if (shown.size() > 40) shown = shown.substr(0, 37) + "...";
    // Floats are tested first, since is_number is true for integers too.
    if (value.is_number_float()) return "number " + shown;
    if (value.is_number()) return "integer " + shown;
    return std::string(value.type_name()) + " " + shown;
}

template <class J>
bool ReadInt32Value(const J& value, std::int32_t& out, const std::string& path, JsonReadResult& result) {
    // Signed and unsigned integers pass; 3.0 is a float and is refused.
    if (!value.is_number_integer()) {
        result.Errors.push_back({path, "expected a 32-bit integer, found " + DescribeValue(value)});
        return false;
    }
    bool inRange;
    std::int64_t v = 0;
    // The parser stores non-negative integers as unsigned. They are compared before the cast,
    // because one above the signed 64-bit range would turn negative: 2147483647 passes, 2147483648
    // does not.
    if (value.is_number_unsigned()) {
        auto u = value.template get<std::uint64_t>();
        inRange = u <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        v = static_cast<std::int64_t>(u);
    } else {
        v = value.template get<std::int64_t>();
        inRange = v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    if (!inRange) {
        result.Errors.push_back({path, "integer " + value.dump() + " is outside the 32-bit range"});
        return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
}

template <class J>
bool ReadFloatValue(const J& value, float& out, const std::string& path, JsonReadResult& result) {
    if (!value.is_number()) {
        result.Errors.push_back({path, "expected a number, found " + DescribeValue(value)});
        return false;
    }
    // A float document holds the value exactly; going through double loses nothing.
    double d = value.template get<double>();
    // Written as a negated <= so that NaN is refused as well.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        result.Errors.push_back({path, "number " + value.dump() + " is outside the range of a float"});
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

}  // namespace

JsonRecord::Parsed JsonRecord::Parse(std::string_view text, Document& doc, JsonReadResult& result) {
    try {
        // A failed parse throws before the assignment, so doc keeps what it had.
        doc = Document::parse(text.begin(), text.end());
        return Parsed::Ok;
    } catch (const Document::parse_error& e) {
        result.NotARecord = true;
        result.Errors.push_back({"", "not JSON: " + WithoutTag(e.what())});
        return Parsed::Failed;
    } catch (const Document::out_of_range&) {
        // Nothing is noted in result here: the text may be good JSON with a number too big for a
        // float, such as 1e39, which ParseWide can still read.
        return Parsed::FloatOverflow;
    } catch (const Document::exception& e) {
        result.NotARecord = true;
        result.Errors.push_back({"", "not readable JSON: " + WithoutTag(e.what())});
        return Parsed::Failed;
    }
}

bool JsonRecord::ParseWide(std::string_view text, nlohmann::json& doc, JsonReadResult& result) {
    try {
        // With doubles 1e39 parses, and ReadFloat then refuses just that field by its path; 1e400
        // overflows here too and fails the whole text.
        doc = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        result.NotARecord = true;
        result.Errors.push_back({"", "not readable JSON: " + WithoutTag(e.what())});
        return false;
    }
}

std::string JsonRecord::Describe(const Document& value) {
    return DescribeValue(value);
}
std::string JsonRecord::Describe(const nlohmann::json& value) {
    return DescribeValue(value);
}

bool JsonRecord::ReadInt32(const Document& value, std::int32_t& out, const std::string& path, JsonReadResult& result) {
    return ReadInt32Value(value, out, path, result);
}
bool JsonRecord::ReadInt32(const nlohmann::json& value, std::int32_t& out, const std::string& path,
                           JsonReadResult& result) {
    return ReadInt32Value(value, out, path, result);
}
bool JsonRecord::ReadFloat(const Document& value, float& out, const std::string& path, JsonReadResult& result) {
    return ReadFloatValue(value, out, path, result);
}
bool JsonRecord::ReadFloat(const nlohmann::json& value, float& out, const std::string& path, JsonReadResult& result) {
    return ReadFloatValue(value, out, path, result);
}

}  // namespace engine
