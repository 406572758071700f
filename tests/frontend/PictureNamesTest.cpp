/*
 * Pins down how a picture's name decides what is shown for it. The first two tests are plain
 * tables for the lookups that turn a name into a template path or a drawn icon. The third
 * registers sizes in the static SpriteSizes table and reads them back through an Image, so it
 * needs a live Engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteSizes.h"
#include "frontend/IconPainter.h"
#include "frontend/PictureBook.h"
#include "frontend/PictureSizes.h"

using namespace engine;

namespace {

// The prefix before the underscore becomes a plural folder and is case-sensitive. A name that is
// already a path passes through unchanged; no known prefix, or nothing after it, gives an empty
// path.
TEST(PictureNames, ModelPicturesNameTheirTemplates) {
    const std::pair<const char*, const char*> cases[] = {
        {"Prop_Apple", "Props/Apple"},
        {"Prop_WaterCan", "Props/WaterCan"},
        {"Monster_Huggy", "Monsters/Huggy"},
        {"Character_Bella", "Characters/Bella"},
        {"Props/Teapot", "Props/Teapot"},
        {"Prop_", ""},
        {"Coin", ""},
        {"", ""},
        {"prop_Apple", ""},
    };
    for (const auto& [name, path] : cases) EXPECT_EQ(PictureBook::TemplatePathFor(name), path) << name;
}

// Case, underscores, hyphens and a leading "Icon" make no difference, but "Icon" alone finds
// nothing.
TEST(PictureNames, DrawnIconsMatchWhateverTheSpelling) {
    using Icon = IconPainter::Icon;
    const std::pair<const char*, Icon> cases[] = {
        {"Coin", Icon::Coin},           {"coins", Icon::Coin},
        {"FaceHappy", Icon::FaceHappy}, {"face_happy", Icon::FaceHappy},
        {"IconFaceSad", Icon::FaceSad}, {"Face-Sad", Icon::FaceSad},
        {"Caught", Icon::Caught},       {"Uncaught", Icon::Uncaught},
        {"TICK", Icon::Tick},           {"Lock", Icon::Lock},
        {"Star", Icon::Star},           {"Pause", Icon::Pause},
        {"Play", Icon::Play},           {"Close", Icon::Close},
        {"Panel", Icon::RoundedRect},   {"Prop_Apple", Icon::None},
        {"Icon", Icon::None},           {"", Icon::None},
    };
    for (const auto& [name, icon] : cases) EXPECT_EQ(IconPainter::Find(name), icon) << name;
}

TEST(PictureNames, DrawnIconsHaveANaturalSizeForSetNativeSize) {
    Engine engine;
    // The table is static and outlives the engine, so it is emptied here and again at the end to
    // keep tests independent.
    SpriteSizes::Clear();
    PictureSizes::RegisterNaturalSizes();
    PictureSizes::RegisterThumbnailSize("Prop_Apple");
    Image* img = GameObject::Create("Img")->AddComponent<Image>();
    img->sizeDelta = {10, 10};
    img->sprite = "Coin";
    img->SetNativeSize();
    EXPECT_EQ(img->sizeDelta, Vector2(PictureSizes::kIconSize, PictureSizes::kIconSize));
    img->sprite = "Prop_Apple";
    img->SetNativeSize();
    EXPECT_EQ(img->sizeDelta, Vector2(PictureSizes::kThumbnailSize, PictureSizes::kThumbnailSize));
    SpriteSizes::Clear();
}

}  // namespace
