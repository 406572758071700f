#pragma once
#include <string>

namespace engine {

// What was wrong in a document and where: Path is like "m_Modes[1].Levels[3].MaxTasks",
// empty for the document as a whole.
struct JsonError {
    std::string Path;
    std::string Message;

    std::string ToString() const { return (Path.empty() ? std::string("(document)") : Path) + ": " + Message; }
};

}  // namespace engine
