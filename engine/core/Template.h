#pragma once
#include <functional>
#include <string>

namespace engine {

class GameObject;

// An authored object that is instantiated at run time: a recipe that fills a fresh root object
// (components, children, local pose). Call-backs run only once the whole object is built.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build) : m_Name(std::move(name)), m_Build(std::move(build)) {}

    const std::string& name() const { return m_Name; }
    void Build(GameObject& root) const {
        if (m_Build) m_Build(root);
    }

private:
    std::string m_Name;
    Builder m_Build;
};

}  // namespace engine
