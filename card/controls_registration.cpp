#include "card/controls_registration.h"

#include "runtime/core/object.h"
#include "search/controls_registration.h"
#include "search/pfc_button.h"
#include "search/uo_date_sec.h"
#include "widgets/n_tooltip.h"
#include "widgets/nvo_color.h"
#include "widgets/nvo_tab.h"
#include "widgets/pfc_tooltip.h"
#include "widgets/uo_commandbutton.h"
#include "widgets/uo_sle.h"
#include "widgets/uo_xpbutton.h"
#include "widgets/wfc_n_tooltip.h"

namespace card {

void registerControlClasses() {
    search::registerControlClasses();  // the date pickers the selector places
    rt::registerClass<widgets::uo_xpbutton>("uo_xpbutton", "userobject");
    rt::registerClass<widgets::uo_commandbutton>("uo_commandbutton", "userobject");
    rt::registerClass<search::pfc_button>("pfc_button", "userobject");
    rt::registerClass<widgets::uo_sle>("uo_sle", "singlelineedit");
    rt::registerClass<search::uo_date_sec>("uo_date_sec", "userobject");
    rt::registerClass<widgets::n_tooltip>("n_tooltip", "nonvisualobject");
    rt::registerClass<widgets::pfc_tooltip>("pfc_tooltip", "nonvisualobject");
    rt::registerClass<widgets::wfc_n_tooltip>("wfc_n_tooltip", "nonvisualobject");
    rt::registerClass<widgets::nvo_tab>("nvo_tab", "nonvisualobject");
    rt::registerClass<widgets::nvo_color>("nvo_color", "nonvisualobject");
}

namespace {
const bool registered = (registerControlClasses(), true);
}

}  // namespace card
