/*
 * Enters the library's application object, windows and menus in the runtime's class table, pairing
 * each C++ type with a class name and a base kind. The function can be called directly, and a
 * file-scope constant also calls it while static objects are being initialised.
 */
#include "toolbar/registration.h"

#include "runtime/core/object.h"
#include "toolbar/app_toolbar.h"
#include "toolbar/m_list.h"
#include "toolbar/m_main.h"
#include "toolbar/m_test.h"
#include "toolbar/w_doyouknow.h"
#include "toolbar/w_login.h"
#include "toolbar/w_main.h"
#include "toolbar/w_main2.h"
#include "toolbar/w_test.h"

#include "toolbar/w_animate.h"
#include "toolbar/w_diglog.h"
#include "toolbar/w_message.h"
#include "toolbar/w_set_zoom.h"

namespace toolbar {

void registerClasses() {
    // The one entry whose class name differs from its C++ type name.
    rt::registerClass<app_toolbar>("toolbar", "application");
    rt::registerClass<w_login>("w_login", "window");
    rt::registerClass<w_main>("w_main", "window");
    rt::registerClass<w_doyouknow>("w_doyouknow", "window");
    rt::registerClass<w_main2>("w_main2", "window");
    rt::registerClass<w_test>("w_test", "window");
    rt::registerClass<m_main>("m_main", "menu");
    rt::registerClass<m_test>("m_test", "menu");
    rt::registerClass<m_list>("m_list", "menu");
    rt::registerClass<w_diglog>("w_diglog", "window");
    rt::registerClass<w_set_zoom>("w_set_zoom", "window");
    rt::registerClass<w_message>("w_message", "window");
    rt::registerClass<w_animate>("w_animate", "window");
}

namespace {
// The comma expression drops the void result and yields true, so initialising this constant is
// what runs the registration.
const bool registered = (registerClasses(), true);
}

}  // namespace toolbar
