#pragma once

#include "kinds/ObjectKind.h"
#include "shell/KeyedCollection.h"

#include <cstdint>
#include <string>

namespace bc {

// One named point counter.
struct PointItem {
    std::string m_strPointClassName;
    std::int16_t m_nPoints = 0;
};

// Named point counters that scripts change by message: "addclass_CLASS",
// "addpoints_CLASS_N[_CLASS_N...]" and "removepoints_CLASS_N[...]". Nothing
// else reads or saves them; other messages are the plain object's.
class PointSystemObject : public ObjectKind {
public:
    void HandleMessage(const std::string& message, GameObject* sender, bool verifyMode, bool& isValid) override;

    // The counters, keyed by class name as first written.
    const KeyedCollection<PointItem>& PointItems() const { return m_cPointItems; }

private:
    // Adds sign x N for every complete (CLASS, N) pair from the second piece on.
    void ChangePoints(const std::vector<std::string>& pieces, int sign, const std::string& message);

    KeyedCollection<PointItem> m_cPointItems;
};

} // namespace bc
