// A spare menu class with placeholder items; nothing opens it and its items do nothing.
#pragma once

#include "runtime/core/menu.h"

namespace toolbar {

class m_test : public rt::Menu {
public:
    m_test();
};

}  // namespace toolbar
