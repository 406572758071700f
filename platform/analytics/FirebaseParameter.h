#pragma once
#include <string>
#include <variant>

namespace platform {

// One named parameter of an analytics event: text or a number.
struct FirebaseParameter {
    FirebaseParameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    FirebaseParameter(std::string name, double value) : Name(std::move(name)), Value(value) {}

    std::string Name;
    std::variant<std::string, double> Value;
};

}  // namespace platform
