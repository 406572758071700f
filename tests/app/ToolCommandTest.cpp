/*
 * Drives the program's tool commands over a small content folder made for each test and checks
 * their exact output and the materials.json they leave. The commands are separate processes that
 * share nothing but that folder, so change-shader with --write has to run before render-queues for
 * the new shaders to show there. A table of refused calls then checks the exit code, the first
 * error line and that nothing was written.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RunBlendin.h"

namespace {

// A content folder of one scene: a shelf whose cups share a colour, a lamp that is unlit, and a
// window pane of see-through glass; the shelf carries the author's ChangeShader.
class ToolCommand : public ::testing::Test {
protected:
    ToolCommand() {
        // mkdtemp overwrites the six X in place to make a unique name, so it needs a writable
        // string and not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "blendin-tool-XXXXXX").string();
        m_Dir = mkdtemp(pattern.data());
        std::filesystem::create_directories(m_Dir / "content" / "scenes");
        // Four renderers make three materials: both cups come out as #ff0000ff, the colour with
        // full alpha filled in.
        std::ofstream(m_Dir / "content" / "scenes" / "Shelf.json") << R"({ "objects": [
          { "name": "Shelf", "components": [ { "type": "ChangeShader", "toShader": "Mobile/Diffuse" } ],
            "children": [
              { "name": "CupA", "components": [ { "type": "MeshRenderer", "color": "#ff0000" } ] },
              { "name": "CupB", "components": [ { "type": "MeshRenderer", "color": "#ff0000" } ] },
              { "name": "Lamp", "active": false,
                "components": [ { "type": "MeshRenderer", "color": "#ffff00", "lit": false } ] },
              { "name": "Pane", "components": [ { "type": "MeshRenderer", "color": "#ccddff59" } ] } ] } ] })";
    }
    ~ToolCommand() override {
        // With an error code the removal reports failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    // The content folder is set in the child's environment alone; the test's own stays as it was.
    BlendinRun Tool(std::vector<std::string> words) {
        words.insert(words.begin(), "tool");
        return RunBlendin(words, {{"BLENDIN_CONTENT", (m_Dir / "content").string()}});
    }
    // Gives an empty string when the file does not exist.
    std::string MaterialsFile() const {
        std::ifstream in(m_Dir / "content" / "materials.json");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path m_Dir;
};

TEST_F(ToolCommand, ListsConvertsAndWritesTheConversionSoTheNextLoadDrawsWithIt) {
    BlendinRun run = Tool({"shaders", "--scene", "Shelf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "Standard  (material \"#ff0000ff\")\nUnlit/Color  (material \"#ffff00ff unlit\")\n"
              "Standard  (material \"#ccddff59\")\n3 Materials Found!\n");

    // Without --to the target comes from the ChangeShader on the Shelf object. Two of the three
    // materials change; the lamp's keeps Unlit/Color, as the next command shows.
    run = Tool({"change-shader", "--scene", "Shelf", "--object", "Shelf", "--write"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "2 Materials Converted Into : Mobile/Diffuse\nwrote content/materials.json (2 materials)\n");
    // The pattern runs across the line break to tie the shader to this very material, so it
    // depends on the file's field order and indentation.
    EXPECT_NE(MaterialsFile().find("\"name\": \"#ccddff59\",\n      \"shader\": \"Mobile/Diffuse\""), std::string::npos)
        << MaterialsFile();

    // The pane stays in queue 3000 although it now has the same shader as the cups in 2000, so the
    // queue does not follow from the shader's name alone.
    run = Tool({"render-queues", "--scene", "Shelf"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "2000  #ff0000ff  Mobile/Diffuse\n2000  #ffff00ff unlit  Unlit/Color\n3000  #ccddff59  Mobile/Diffuse\n"
              "3 materials\n");
    // The lamp is inactive in the scene, so its line goes and the count falls from 3 to 2.
    run = Tool({"render-queues", "--scene", "Shelf", "--active-only"});
    EXPECT_EQ(run.out, "2000  #ff0000ff  Mobile/Diffuse\n3000  #ccddff59  Mobile/Diffuse\n2 materials\n");
}

// The name becomes the end of the test's name, so it has to be unique and made of letters, digits
// and underscores.
struct BadTool {
    const char* name;
    std::vector<std::string> words;
    int exitCode;
    const char* firstErrorLine;
};

// Every row gets a fresh fixture and with it a new content folder, so a file written by one case
// cannot be seen by another.
class RefusedTool : public ToolCommand, public ::testing::WithParamInterface<BadTool> {};

TEST_P(RefusedTool, SaysWhatWasWrongAndChangesNothing) {
    const BlendinRun run = Tool(GetParam().words);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // The first line is compared whole, without its newline; what follows it is not checked.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().firstErrorLine);
    // Two of the rows pass --write, so for them this shows that the refusal comes before the file
    // is made.
    EXPECT_FALSE(std::filesystem::exists(m_Dir / "content" / "materials.json"));
}

INSTANTIATE_TEST_SUITE_P(
    App, RefusedTool,
    ::testing::Values(
        BadTool{"UnknownShader",
                {"change-shader", "--scene", "Shelf", "--to", "Toon", "--write"},
                1,
                "~Shader Not Found : Toon"},
        BadTool{
            "UnknownScene", {"shaders", "--scene", "Attic"}, 2, "blendin: tool: no scene \"Attic\" in content/scenes"},
        BadTool{"UnknownObject",
                {"shaders", "--scene", "Shelf", "--object", "Shelf/Jar"},
                2,
                "blendin: tool: scene Shelf has no object \"Shelf/Jar\""},
        BadTool{"NoScene", {"change-shader"}, 2, "blendin: tool change-shader needs --scene NAME"},
        BadTool{
            "UnknownTool", {"paint"}, 2, "blendin: unknown tool \"paint\": shaders, change-shader or render-queues"},
        BadTool{"OptionOfAnother",
                {"shaders", "--scene", "Shelf", "--write"},
                2,
                "blendin: option --write does not go with tool shaders"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
