/*
 * Declares two small component types and checks that the registry can read and write their fields
 * by name. Reading goes from a live component to its type and then turns each field into text;
 * writing finds a field by name and passes a FieldValue to its setter. Both tests declare the
 * types first, so the same declarations may be made twice in one process.
 */
#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

enum class Mood { Calm, Angry, Sleepy };

class Hinge : public Component {
public:
    int count = 2;
    float speed = 1.5f;
    Vector3 axis{0, 1, 0};
    Color tint{1, 0, 0, 1};
    Mood mood = Mood::Angry;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> points;
    std::vector<std::string> names{"a", "b"};
};

// Derives from Hinge to show that a declared type can take over its base's fields.
class FancyHinge : public Hinge {
public:
    bool fancy = true;
    Ref<Hinge> other;
};

// Field order follows declaration order, with the inherited Hinge fields ahead of FancyHinge's
// own; the expected list in the reading test depends on it. The enum names stand in the order of
// the enum's values, since a value is matched to its name by position.
void Declare() {
    ComponentRegistry::Declare<Hinge>("Hinge")
        .Int("count", &Hinge::count)
        .Float("speed", &Hinge::speed)
        .Field("axis", &Hinge::axis)
        .Field("tint", &Hinge::tint)
        .Enum("mood", &Hinge::mood, {"Calm", "Angry", "Sleepy"})
        .Object("target", &Hinge::target)
        .Point("points", &Hinge::points)
        .Field("names", &Hinge::names);
    ComponentRegistry::Declare<FancyHinge>("FancyHinge")
        .Inherit<Hinge>()
        .Bool("fancy", &FancyHinge::fancy)
        .Ref("other", &FancyHinge::other);
}

}  // namespace

// The inspector's view: a live component's fields by name, as text.
TEST(ComponentRegistry, LiveComponentFieldsReadAsText) {
    Declare();
    Engine engine;
    GameObject* root = GameObject::Create("Room");
    GameObject* door = GameObject::Create("Door");
    door->transform().SetParent(&root->transform());
    auto* h = door->AddComponent<FancyHinge>();
    h->target = root;
    // An empty entry keeps its place in the list and reads as none.
    h->points = {door, nullptr};
    h->other = h;

    const ComponentType* t = ComponentRegistry::TypeOf(*h);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "FancyHinge");
    std::vector<std::pair<std::string, std::string>> got;
    // Objects read as their path from the root, so the door becomes Room/Door. A component adds
    // its actual type, FancyHinge, although the field is declared as a reference to Hinge.
    for (const FieldInfo& f : t->fields) got.emplace_back(f.name, f.ToText(*h));
    const std::vector<std::pair<std::string, std::string>> want{
        {"count", "2"},
        {"speed", "1.5"},
        {"axis", "[0, 1, 0]"},
        {"tint", "#ff0000ff"},
        {"mood", "Angry"},
        {"target", "Room"},
        {"points", "[Room/Door, none]"},
        {"names", "[\"a\", \"b\"]"},
        {"fancy", "true"},
        {"other", "Room/Door (FancyHinge)"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(t->FindField("points")->kind, FieldKind::Point);
    // The declared type, not that of the component the field points to now.
    EXPECT_EQ(ComponentRegistry::NameOf(t->FindField("other")->componentType), "Hinge");
}

// Writing through the type-erased setter converts component handles to the field's own type.
TEST(ComponentRegistry, SetterWritesTypedValues) {
    Declare();
    Engine engine;
    GameObject* go = GameObject::Create("A");
    auto* h = go->AddComponent<FancyHinge>();
    const ComponentType* t = ComponentRegistry::Find("FancyHinge");
    ASSERT_NE(t, nullptr);
    // The first part of a FieldValue holds a single value and the second holds the items of a
    // list; the part not in use stays empty.
    t->FindField("count")->set(*h, FieldValue{7, {}});
    t->FindField("speed")->set(*h, FieldValue{3, {}});  // a whole number for a float
    // An enum is written by number: 2 is the third name, Sleepy.
    t->FindField("mood")->set(*h, FieldValue{2, {}});
    t->FindField("other")->set(*h, FieldValue{Ref<Component>(h), {}});
    t->FindField("names")->set(*h, FieldValue{{}, {std::string("x")}});
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 3.0f);
    EXPECT_EQ(h->mood, Mood::Sleepy);
    EXPECT_EQ(h->other.Get(), h);
    EXPECT_EQ(h->names, std::vector<std::string>{"x"});
}
