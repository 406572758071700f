// Dev tool for the prop, character and monster models; not part of the CMake build. With the engine and
// front-end libraries built in a build folder B (ninja -C B blendin_engine blendin_frontend):
//
//   g++ -std=c++20 -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL -DBLENDIN_CONTENT_DIR='"content"' -I.
//       -isystem /usr/include/bullet -isystem /usr/include/recastnavigation tests/tools/ModelViewer.cpp
//       B/frontend/libblendin_frontend.a B/engine/libblendin_engine.a
//       $(pkg-config --libs sdl2 SDL2_mixer epoxy imgui sqlite3) -lBulletDynamics -lBulletCollision
//       -lLinearMath -lRecast -lDetour -lDetourCrowd -lpthread -ldl -o ModelViewer
//
//   ModelViewer check                     load every model template and check the model conventions
//   ModelViewer shot SCENE OUT.png [SEC]  render a content scene in a window and save a screenshot
//                                         (under Xvfb: xvfb-run -a -s "-screen 0 1280x720x24" ...)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/registrations/EngineRegistrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "frontend/WindowedRunner.h"

using namespace engine;

namespace {

// The box starts inside out, so the first primitive sets both corners. A model without primitives
// keeps lo at 1e9 and hi at -1e9 and then fails the base and height checks.
struct Report {
    int primitives = 0;
    Vector3 lo{1e9f}, hi{-1e9f};
};

// World-space box of one primitive: exact but for cones, which get the box around them.
void Extend(Report& r, PrimitiveMesh mesh, const Matrix4& m) {
    // glm stores columns, so m[3] is the translation, and m[0][i], m[1][i] and m[2][i] are what
    // the local x, y and z axes add to world axis i. Each case finds the half extent along that
    // axis from these three numbers.
    const Vector3 centre(m[3]);
    Vector3 half(0.0f);
    for (int i = 0; i < 3; ++i) {
        const float x = m[0][i], y = m[1][i], z = m[2][i];
        switch (mesh) {
            case PrimitiveMesh::Sphere:
                // A scaled and turned sphere of radius 0.5 is an ellipsoid, whose reach along an
                // axis is the length of this row times the radius.
                half[i] = 0.5f * std::sqrt(x * x + y * y + z * z);
                break;
            case PrimitiveMesh::Cylinder:
                // The cylinder is 2 high with radius 0.5: the axis adds |y| and the round cap 0.5
                // times the length of (x, z). Unscaled and upright that gives half extents of 0.5,
                // 1 and 0.5.
                half[i] = std::abs(y) + 0.5f * std::sqrt(x * x + z * z);
                break;
            case PrimitiveMesh::Capsule:
                // A core line reaching 0.5 up and down plus a sphere of radius 0.5 at its ends, so
                // an upright capsule is also 2 high.
                half[i] = 0.5f * std::abs(y) + 0.5f * std::sqrt(x * x + y * y + z * z);
                break;
            case PrimitiveMesh::Plane:
                // The plane is 10 by 10 and has no thickness, so local y adds nothing.
                half[i] = 5.0f * (std::abs(x) + std::abs(z));
                break;
            default:
                // Unit box: the absolute values add up at the farthest corner. Turned 45 degrees
                // about y, its half width grows from 0.5 to about 0.71.
                half[i] = 0.5f * (std::abs(x) + std::abs(y) + std::abs(z));
                break;
        }
    }
    r.lo = glm::min(r.lo, centre - half);
    r.hi = glm::max(r.hi, centre + half);
}

Report Measure(GameObject& root) {
    Report r;
    for (MeshRenderer* mr : root.GetComponentsInChildren<MeshRenderer>(true)) {
        ++r.primitives;
        Extend(r, mr->mesh, mr->gameObject().transform().localToWorldMatrix());
    }
    return r;
}

// Returns names such as "Props/Name", the form LoadTemplate takes. They are sorted because a
// directory iterator has no fixed order, and the report should read the same on each run. The
// folder must exist, or the iterator throws.
std::vector<std::string> TemplatesIn(const std::string& folder) {
    std::vector<std::string> out;
    const auto dir = std::filesystem::path(BLENDIN_CONTENT_DIR) / "templates" / folder;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".json") out.push_back(folder + "/" + e.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Instantiates and measures the templates of three folders against the limits of their group.
// Faults are printed and counted, not thrown, so one run lists them all; the result is the exit
// code, 1 when there was a fault.
int Check() {
    int faults = 0;
    auto fault = [&](const std::string& what) {
        std::cout << "  FAULT " << what << "\n";
        ++faults;
    };
    struct Group {
        const char* folder;
        int maxPrimitives;
        float minHeight, maxHeight;
    };
    for (const Group g :
         {Group{"Props", 13, 0.03f, 1.0f}, Group{"Characters", 21, 1.7f, 1.95f}, Group{"Monsters", 30, 2.15f, 2.65f}}) {
        for (const std::string& path : TemplatesIn(g.folder)) {
            std::shared_ptr<Template> t;
            // A template that does not load counts as one fault and is skipped, as there is
            // nothing to measure.
            try {
                t = ContentLoader::LoadTemplate(path);
            } catch (const ContentError& e) {
                fault(path + ": " + e.what());
                continue;
            }
            GameObject* obj = Object::Instantiate(*t);
            const Report r = Measure(*obj);
            const Vector3 size = r.hi - r.lo;
            std::printf("%-24s %2d primitives  size %.2f x %.2f x %.2f  base %.3f\n", path.c_str(), r.primitives,
                        size.x, size.y, size.z, r.lo.y);
            if (r.primitives > g.maxPrimitives) fault(path + ": too many primitives");
            // The lowest point may lie up to 0.012 above or below the ground.
            if (std::abs(r.lo.y) > 0.012f) fault(path + ": does not rest on y = 0");
            if (size.y < g.minHeight || size.y > g.maxHeight) fault(path + ": height out of range");
            // The part after the slash is the file name, and the root object must carry the same
            // name.
            const std::string name = path.substr(path.find('/') + 1);
            if (obj->name != name) fault(path + ": root is named " + obj->name);
            // Looks at the longest side, whereas the group's limits concern height: a prop 0.05
            // high passes if it is 0.25 wide, but a cube of 0.2 does not.
            if (std::string(g.folder) == "Props" && std::max({size.x, size.y, size.z}) < 0.25f)
                fault(path + ": smaller than 0.25 m");
            if (std::string(g.folder) == "Characters") {
                if (!obj->transform().Find("Body")) fault(path + ": no Body");
                // Front means +z, and a face at exactly 0 still passes.
                Transform* face = obj->transform().Find("Face");
                if (!face)
                    fault(path + ": no Face");
                else if (face->position().z < 0)
                    fault(path + ": Face is not in front");
            }
            if (std::string(g.folder) == "Monsters") {
                if (!obj->transform().Find("Body/ArmRight/Hand")) fault(path + ": no Body/ArmRight/Hand");
                if (!obj->transform().Find("LookAt")) fault(path + ": no LookAt");
            }
            // Measure looks only below the root it is given, so this object cannot count towards
            // the next one.
            Object::Destroy(obj);
        }
    }
    std::cout << (faults ? "faults: " + std::to_string(faults) : std::string("all models fine")) << "\n";
    return faults ? 1 : 0;
}

// The scene is the only entry of the build list, hence index 0. It is loaded before RunWindowed is
// called, so broken content ends with its message and exit code 1.
int Shot(Engine& engine, const std::string& scene, const std::string& out, float after) {
    SceneManager::SetBuildList({scene});
    try {
        engine.LoadSceneNow(0);
    } catch (const ContentError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    WindowedOptions o;
    o.screenshotPath = out;
    o.screenshotAfterSeconds = after;
    o.fixedStep = true;
    return RunWindowed(engine, o);
}

}  // namespace

// Exit codes: 0 for success, 1 for faults or a scene that does not load, 2 for wrong arguments; a
// shot otherwise returns what RunWindowed gives.
int main(int argc, char** argv) {
    Engine engine;
    // The content root, the component types and the loader are set up before either mode runs,
    // since both load content.
    Resources::SetRoot(BLENDIN_CONTENT_DIR);
    RegisterEngineComponents();
    ContentLoader::Install();
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "check") return Check();
    // The argument count is tested before argv[2] and argv[3] are read; without a time the picture
    // is taken after 0.2 s.
    if (mode == "shot" && argc >= 4) return Shot(engine, argv[2], argv[3], argc > 4 ? std::stof(argv[4]) : 0.2f);
    std::cerr << "usage: ModelViewer check | shot SCENE OUT.png [SECONDS]\n";
    return 2;
}
