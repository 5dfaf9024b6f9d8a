/*
 * Enters the card windows in the runtime's class table, each under its own name with the name of
 * its parent class. Loading the program runs the registration through a static initialiser at the
 * end, and other code may call the same function directly. The grid definitions are registered in
 * the same pass, ahead of the classes. The function can therefore run more than once in a process,
 * and whatever is added to it must stand being repeated.
 */
#include "card/card_registration.h"

#include "card/card_definitions.h"
#include "card/w_b_jf_setup.h"
#include "card/w_b_print_setup.h"
#include "card/w_b_tx_setup.h"
#include "card/w_card_code_table.h"
#include "card/w_card_jifen_setup.h"
#include "card/w_card_level_weihu.h"
#include "card/w_card_pass_mody.h"
#include "card/w_card_pick_list.h"
#include "card/w_card_state_weihu.h"
#include "card/w_card_type_weihu.h"
#include "card/w_consumer_dengji_list.h"
#include "card/w_consumer_ziliao_list_search.h"
#include "card/w_customar_leaveout_card_pay.h"
#include "card/w_dj_oup.h"
#include "card/w_dj_oup1.h"
#include "card/w_find_cp.h"
#include "card/w_goods_unit.h"
#include "card/w_goods_xiaofei_count_log_search.h"
#include "card/w_goods_xiaofei_lirun_log_search.h"
#include "card/w_log_list.h"
#include "card/w_member_card_goods_duixian.h"
#include "card/w_member_card_money_out.h"
#include "card/w_member_card_money_sales.h"
#include "card/w_member_card_password_stop_change.h"
#include "card/w_member_card_paymoney.h"
#include "card/w_member_card_states.h"
#include "card/w_member_card_states_logoff.h"
#include "card/w_member_card_states_lost.h"
#include "card/w_member_card_states_start.h"
#include "card/w_member_card_states_stop.h"
#include "card/w_member_card_ziliao_list_search.h"
#include "card/w_member_list.h"
#include "card/w_member_make_card_start.h"
#include "card/w_member_make_card_view.h"
#include "card/w_member_password_check.h"
#include "card/w_member_xiaofei_log_search.h"
#include "card/w_out.h"
#include "card/w_out_ls.h"
#include "card/w_out_sk.h"
#include "card/w_print_brow.h"
#include "card/w_select_photo.h"
#include "card/w_shigu_dengji.h"
#include "card/w_shixiao_shijie.h"
#include "runtime/core/object.h"

namespace card {

// A new window needs its header included above and a line here. Four included headers,
// w_card_code_table, w_card_pick_list, w_log_list and w_member_card_states, have no entry under
// their names, so this table does not offer those names.
void registerCardClasses() {
    // Done first, so that from the moment a window class is in the table the grid definitions are
    // there too.
    registerCardDefinitions();
    rt::registerClass<w_member_card_paymoney>("w_member_card_paymoney", "window");
    rt::registerClass<w_member_card_money_out>("w_member_card_money_out", "window");
    rt::registerClass<w_member_card_money_sales>("w_member_card_money_sales", "window");
    rt::registerClass<w_member_card_states_lost>("w_member_card_states_lost", "window");
    rt::registerClass<w_member_card_states_stop>("w_member_card_states_stop", "window");
    rt::registerClass<w_member_card_states_logoff>("w_member_card_states_logoff", "window");
    rt::registerClass<w_member_card_states_start>("w_member_card_states_start", "window");
    // The string repeats the class's spelling letter for letter, odd as it is. Nothing ties the
    // string to the template argument at compile time, so a rename has to change both.
    rt::registerClass<w_customar_leaveout_card_pay>("w_customar_leaveout_card_pay", "window");
    rt::registerClass<w_member_card_password_stop_change>("w_member_card_password_stop_change", "window");
    rt::registerClass<w_card_pass_mody>("w_card_pass_mody", "window");
    rt::registerClass<w_member_password_check>("w_member_password_check", "window");
    rt::registerClass<w_member_make_card_start>("w_member_make_card_start", "window");
    rt::registerClass<w_member_make_card_view>("w_member_make_card_view", "window");
    rt::registerClass<w_member_list>("w_member_list", "window");
    rt::registerClass<w_consumer_dengji_list>("w_consumer_dengji_list", "window");
    rt::registerClass<w_shigu_dengji>("w_shigu_dengji", "window");
    rt::registerClass<w_select_photo>("w_select_photo", "window");
    rt::registerClass<w_shixiao_shijie>("w_shixiao_shijie", "window");
    rt::registerClass<w_member_card_ziliao_list_search>("w_member_card_ziliao_list_search", "window");
    rt::registerClass<w_consumer_ziliao_list_search>("w_consumer_ziliao_list_search", "window");
    rt::registerClass<w_out>("w_out", "window");
    rt::registerClass<w_out_sk>("w_out_sk", "window");
    rt::registerClass<w_print_brow>("w_print_brow", "window");
    rt::registerClass<w_out_ls>("w_out_ls", "window");
    rt::registerClass<w_find_cp>("w_find_cp", "window");
    rt::registerClass<w_member_xiaofei_log_search>("w_member_xiaofei_log_search", "window");
    rt::registerClass<w_goods_xiaofei_lirun_log_search>("w_goods_xiaofei_lirun_log_search", "window");
    rt::registerClass<w_goods_xiaofei_count_log_search>("w_goods_xiaofei_count_log_search", "window");
    rt::registerClass<w_member_card_goods_duixian>("w_member_card_goods_duixian", "window");
    rt::registerClass<w_dj_oup>("w_dj_oup", "window");
    // The one entry whose parent is not "window": it names w_dj_oup, which the line before has
    // just registered. Keep the two in this order, so that the parent's name is already known when
    // it is used.
    rt::registerClass<w_dj_oup1>("w_dj_oup1", "w_dj_oup");
    rt::registerClass<w_card_jifen_setup>("w_card_jifen_setup", "window");
    rt::registerClass<w_b_jf_setup>("w_b_jf_setup", "window");
    rt::registerClass<w_b_tx_setup>("w_b_tx_setup", "window");
    rt::registerClass<w_b_print_setup>("w_b_print_setup", "window");
    rt::registerClass<w_goods_unit>("w_goods_unit", "window");
    rt::registerClass<w_card_level_weihu>("w_card_level_weihu", "window");
    rt::registerClass<w_card_type_weihu>("w_card_type_weihu", "window");
    rt::registerClass<w_card_state_weihu>("w_card_state_weihu", "window");
}

namespace {
// The comma expression runs the registration and yields true, only to give the constant a value.
// It takes effect only if the linker keeps this object file; from a static library an unreferenced
// one is dropped, and then registerCardClasses must be called. C++ fixes no order between the
// initialisers of different source files, so nothing called from here may count on another file's
// globals being built.
const bool registered = (registerCardClasses(), true);
}

}  // namespace card
