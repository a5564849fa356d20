#pragma once

#include <string>

namespace bc {

// A named value: a script variable (`action`) or a puzzle piece layer.
struct variable {
    std::string m_strName;
    std::string m_pValue;
    std::string m_strType;
};

} // namespace bc
