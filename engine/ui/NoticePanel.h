#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class Text;
class Button;

// A message the player must see and can put away: a panel across the top of the screen with a
// title, the message and an "OK" button, on a top-most overlay canvas that survives scene loads.
// It stays until OK is pressed; the controls below it keep working. A new notice replaces the one
// showing. Engine services (a store that cannot save, a folder that cannot be written) use it.
class NoticePanel : public Component {
public:
    static NoticePanel* Show(std::string_view title, std::string_view message);
    // The notice showing now, or null.
    static NoticePanel* Current();

    const std::string& title() const { return m_Title; }
    const std::string& message() const { return m_Message; }
    Button* okButton() const { return m_Ok; }
    void Dismiss();

private:
    static NoticePanel* Instance(bool create);
    Text* m_TitleText = nullptr;
    Text* m_MessageText = nullptr;
    Button* m_Ok = nullptr;
    std::string m_Title, m_Message;
    bool m_Showing = false;
};

}  // namespace engine
