#pragma once
// Gives a text label its translated text by key: when the component is
// enabled, and again on Refresh. Without a label or a key the label is
// left as it is.
#include <string>

#include "platform/core/Component.h"

namespace engine::ui {
class Text;
}

class Localize : public engine::Component {
public:
    engine::ui::Text* label = nullptr;
    std::string key;

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};
