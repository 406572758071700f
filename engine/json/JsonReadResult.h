#pragma once
#include <string>
#include <vector>

#include "engine/json/JsonError.h"

namespace engine {

// The outcome of reading a record. When NotARecord is set the text was not a JSON
// object at all and the record was left as it was; otherwise every field of the
// right type was read and each wrong one kept its previous value and is listed here.
class JsonReadResult {
public:
    bool NotARecord = false;
    std::vector<JsonError> Errors;

    bool Ok() const { return Errors.empty(); }
    explicit operator bool() const { return Ok(); }
    // All errors, "; " between them.
    std::string ToString() const;
};

}  // namespace engine
