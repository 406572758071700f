#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UISystem.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace bot {

struct SeenButton {
    std::string path;
    std::string label;
    engine::Rect rect;
    engine::Vector2 Centre() const { return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f}; }
};

struct SeenProp {
    std::string kind;  // the prop's name
    engine::Vector3 position;
    engine::GameObject* object = nullptr;
};

// What a person sees: the controls on screen and the things in the room.
class BotEyes {
public:
    void Look();
    // Looks taken: what the eyes report changes only when this does.
    uint64_t Looks() const { return m_Look; }

    const std::vector<SeenButton>& Buttons() const { return m_Buttons; }
    // The first visible button whose path contains every one of the words (case-sensitive).
    const SeenButton* FindButton(std::initializer_list<const char*> words) const;
    std::vector<const SeenButton*> ButtonsUnder(const char* pathPart) const;
    bool TextShown(const std::string& text) const;
    bool AnyPath(const char* part) const;
    // A visible picture whose path contains `part` (panels without controls).
    bool AnyImagePath(const char* part) const;
    // The fill of a visible gauge picture whose path contains `part`, or 0.
    float GaugeFill(const char* part) const;

    std::optional<engine::Rect> Joystick() const { return m_Joystick; }
    std::optional<engine::Rect> DragSurface() const { return m_Drag; }

    // The player's own character (named "YOU"), if it is in the room.
    engine::GameObject* Me() const;
    // The prop shape the player shows now, if any.
    std::optional<std::string> MyPropKind() const;
    // Where a thing of the room that a person can pick out by its look stands (the exit), if in view.
    std::optional<engine::Vector3> Landmark(const char* name) const;
    // Props standing in the room (not worn by a hider).
    std::vector<SeenProp> RoomProps() const;
    // Every prop shape in view, worn or not.
    std::vector<SeenProp> AllProps() const;
    // Whether this one is still among them (not taken away, not hidden).
    bool PropInView(const engine::Ref<engine::GameObject>& prop) const;
    engine::Camera* Camera() const;

private:
    // A question about the paths on screen, answered once a look: the same few are asked every
    // frame between two looks. Kept from look to look, so asking makes no copy of the words.
    struct Answer {
        const char* asked;
        std::string words;
        uint64_t look;
        bool seen;
    };
    template <class Paths, class PathOf>
    static bool Answered(std::vector<Answer>& answers, uint64_t look, const char* part, const Paths& paths,
                         PathOf pathOf);

    engine::VisibleScreen m_Screen;  // the last look's lists, kept for their room
    uint64_t m_Look = 0;             // looks taken
    std::vector<SeenButton> m_Buttons;
    std::vector<std::string> m_Texts;
    std::vector<std::string> m_ImagePaths;
    std::vector<float> m_ImageFills;
    mutable std::vector<Answer> m_PathAnswers, m_ImageAnswers;
    // The player's character as last found, and the hierarchy and parents it was found in: it stays
    // the one named "YOU" until an object comes, goes, shows, hides or moves to another parent.
    mutable engine::Ref<engine::GameObject> m_Me;
    mutable uint64_t m_MeHierarchy = 0, m_MeParents = 0;
    std::optional<engine::Rect> m_Joystick;
    std::optional<engine::Rect> m_Drag;
};

}  // namespace bot
