/*
 * Makes the library's windows, menus and objects known by class name, together with its grid
 * definitions, as the program loads: the constant at the end calls registerClasses during static
 * initialisation. A new class that is to be found by name needs its line here.
 */
#include "sysadmin/registration.h"

#include "runtime/core/object.h"
#include "sysadmin/m_dw_popmenu.h"
#include "sysadmin/m_rybm.h"
#include "sysadmin/m_yhsq.h"
#include "sysadmin/nvo_tooltips.h"
#include "sysadmin/u_tv.h"
#include "sysadmin/user_records.h"
#include "sysadmin/w_about.h"
#include "sysadmin/w_change_password.h"
#include "sysadmin/w_data_backup.h"
#include "sysadmin/w_data_backup_asa.h"
#include "sysadmin/w_data_dele_all.h"
#include "sysadmin/w_data_dele_all_asa.h"
#include "sysadmin/w_data_w_restore_asa.h"
#include "sysadmin/w_jbxx.h"
#include "sysadmin/w_public.h"
#include "sysadmin/w_rybm.h"
#include "sysadmin/w_see_howdo.h"
#include "sysadmin/w_splash.h"
#include "sysadmin/w_system_locked.h"
#include "sysadmin/w_user_manage.h"
#include "sysadmin/w_user_manage_qx.h"

namespace sysadmin {

// The second string is the ancestor's name: w_rybm descends from w_jbxx and that from w_public,
// and each is listed after its ancestor. u_tv is entered under treeview, not under its direct C++
// base uo_treeview.
void registerClasses() {
    registerDefinitions();
    rt::registerClass<u_tv>("u_tv", "treeview");
    rt::registerClass<m_yhsq>("m_yhsq", "menu");
    rt::registerClass<m_rybm>("m_rybm", "menu");
    rt::registerClass<m_dw_popmenu>("m_dw_popmenu", "menu");
    rt::registerClass<w_user_manage_qx>("w_user_manage_qx", "window");
    rt::registerClass<w_change_password>("w_change_password", "window");
    rt::registerClass<w_system_locked>("w_system_locked", "window");
    rt::registerClass<w_public>("w_public", "window");
    rt::registerClass<w_jbxx>("w_jbxx", "w_public");
    rt::registerClass<w_rybm>("w_rybm", "w_jbxx");
    rt::registerClass<w_user_manage>("w_user_manage", "window");
    rt::registerClass<w_data_backup_asa>("w_data_backup_asa", "window");
    rt::registerClass<w_data_backup>("w_data_backup", "window");
    rt::registerClass<w_data_dele_all>("w_data_dele_all", "window");
    rt::registerClass<w_data_dele_all_asa>("w_data_dele_all_asa", "window");
    rt::registerClass<w_data_w_restore_asa>("w_data_w_restore_asa", "window");
    rt::registerClass<w_see_howdo>("w_see_howdo", "window");
    rt::registerClass<w_about>("w_about", "window");
    rt::registerClass<w_splash>("w_splash", "window");
    rt::registerClass<nvo_tooltips>("nvo_tooltips", "nonvisualobject");
}

namespace {
// The comma operator turns the void call into a value for the constant, whose initialisation is
// what runs the call. Nothing reads the constant, but without it the classes stay unregistered
// until someone calls registerClasses.
const bool registered = (registerClasses(), true);
}

}  // namespace sysadmin
