#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// fillOrigin values: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A picture (by name; the front end resolves it) tinted by `color`. A filled image shows only
// `fillAmount` of itself, cut as `fillMethod` says.
class Image : public Widget {
public:
    Image();

    std::string sprite;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return m_FillAmount; }
    // Kept within 0..1; a NaN counts as 0.
    void SetFillAmount(float amount);

    // Resizes to the picture's natural size (SpriteSizes); leaves the size alone when it is unknown.
    void SetNativeSize();

    // What the front end draws with: the tint times a button's state tint.
    Color DrawColor() const;

private:
    float m_FillAmount = 1.0f;
};

}  // namespace engine
