/*
 * Joins the parts of a content fault into the one message that what() returns, and keeps each part
 * for the accessors.
 */
#include "engine/content/ContentError.h"

namespace engine {

namespace {
std::string Compose(const std::string& file, const std::string& object, const std::string& field,
                    const std::string& detail) {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!field.empty()) s += ": " + field;
    return s + ": " + detail;
}
}  // namespace

// The base class is initialised first, so Compose reads the strings before the members move them
// away.
ContentError::ContentError(std::string file, std::string object, std::string field, std::string detail)
    : std::runtime_error(Compose(file, object, field, detail)),
      m_File(std::move(file)),
      m_Object(std::move(object)),
      m_Field(std::move(field)),
      m_Detail(std::move(detail)) {}

}  // namespace engine
