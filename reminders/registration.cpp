/*
 * Makes the reminder lists and the four reminder windows known to the runtime by name, once during
 * static initialization and again on any direct call of registerClasses.
 */
#include "reminders/registration.h"

#include "reminders/w_goodsr_basic_kucun_buzhu_tixing.h"
#include "reminders/w_member_birthday_tixing.h"
#include "reminders/w_member_card_daoqi_tixing.h"
#include "reminders/w_member_card_money_buzhu_tixing.h"
#include "runtime/core/object.h"

namespace reminders {

void registerClasses() {
    registerDefinitions();
    rt::registerClass<w_member_card_money_buzhu_tixing>("w_member_card_money_buzhu_tixing", "window");
    rt::registerClass<w_goodsr_basic_kucun_buzhu_tixing>("w_goodsr_basic_kucun_buzhu_tixing", "window");
    rt::registerClass<w_member_card_daoqi_tixing>("w_member_card_daoqi_tixing", "window");
    rt::registerClass<w_member_birthday_tixing>("w_member_birthday_tixing", "window");
}

namespace {
// The comma expression calls registerClasses for its effect and stores true.
const bool registered = (registerClasses(), true);
}

}  // namespace reminders
