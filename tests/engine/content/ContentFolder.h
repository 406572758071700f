#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"

// A content folder of its own under the temp folder (removed afterwards), the loader installed and
// scene "Test" in the build list.
class ContentFolder {
public:
    ContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blendin-content-XXXXXX").string();
        m_Dir = mkdtemp(pattern.data());
        m_Root = m_Dir / "content";
        std::filesystem::create_directories(m_Root / "scenes");
        std::filesystem::create_directories(m_Root / "templates" / "Test");
        engine::Resources::SetRoot(m_Root);
        engine::SceneManager::SetBuildList({"Test"});
        engine::ContentLoader::Install();
    }
    ~ContentFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& rel, const std::string& text) const {
        std::ofstream(m_Root / rel, std::ios::binary | std::ios::trunc) << text;
    }
    void MakeFolder(const std::string& rel) const { std::filesystem::create_directories(m_Root / rel); }
    // Loads scene "Test" from `text`; the loader's message, or "" when it loaded.
    std::string LoadError(engine::Engine& e, const std::string& text) const {
        Write("scenes/Test.json", text);
        try {
            e.LoadSceneNow(0);
        } catch (const engine::ContentError& err) {
            return err.what();
        }
        return "";
    }

private:
    std::filesystem::path m_Dir, m_Root;
};
