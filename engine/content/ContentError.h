#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// A broken content file: which file, which object, which field, and what was expected. The loader
// throws it and builds nothing further; the app prints what() and exits.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string object, std::string field, std::string detail);

    const std::string& file() const { return m_File; }
    const std::string& object() const { return m_Object; }  // path of the object, "" for the whole file
    const std::string& field() const { return m_Field; }    // "field "size" of BoxCollider", or ""
    const std::string& detail() const { return m_Detail; }

private:
    std::string m_File, m_Object, m_Field, m_Detail;
};

// A value that a field's own parser or setter refuses; the loader adds file, object and field.
class ContentValueError : public std::runtime_error {
public:
    explicit ContentValueError(const std::string& detail) : std::runtime_error(detail) {}
};

}  // namespace engine
