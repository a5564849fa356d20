#pragma once

#include "kinds/ObjectKind.h"

#include <cstdint>

namespace bc {

// Every screen and overlay: the root of an object tree. The screen named
// "tools" is the tool bar: it lays its tools out in a row along the bottom of
// the window and scrolls them six at a time.
class ScreenObject : public ObjectKind {
public:
    // Before loading, a fifth data-file line holding "randomhotspot" puts one
    // of the global objects it names among the children.
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
        std::int16_t depth, const std::shared_ptr<MessageReceiver>& parent, std::int16_t& width, std::int16_t& height,
        const std::string& children, const std::string& preferences, std::int32_t drawingSurface) override;
    void TurnOn() override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void RemoveChild(const std::string& name) override;
    void HandleMessage(const std::string& message, GameObject* child, bool verifyMode, bool& isValid) override;

    bool ToolBarLayout() const { return m_bToolBarLayout; }
    // How many tools the tool bar has scrolled past.
    std::int16_t ToolOffset() const { return m_nToolOffset; }

private:
    void AddRandomHotSpot(const std::string& dataFileName);
    void LayOutToolBar();
    // Removes every child of type "tool" except those named in keep.
    void RemoveTools(std::initializer_list<const char*> keep);
    std::string AnswerAddChildQuestion(const std::string& message) const;

    bool m_bToolBarLayout = false;
    std::int16_t m_nToolOffset = 0;
};

} // namespace bc
