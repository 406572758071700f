#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A scene loading in the background. `progress` stops at 0.9 while activation is held.
class AsyncOperation {
public:
    float progress() const { return m_Progress; }
    bool isDone() const { return m_Done; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return m_Scene; }
    void OnCompleted(std::function<void()> cb) { m_Completed.push_back(std::move(cb)); }

private:
    friend class Engine;
    std::string m_Scene;
    int m_BuildIndex = -1;
    float m_Progress = 0.0f;
    bool m_Done = false;
    std::vector<std::function<void()>> m_Completed;
};

}  // namespace engine
