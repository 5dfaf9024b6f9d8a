#include "card/controls_registration.h"

#include "card/n_tooltip.h"
#include "card/nvo_color.h"
#include "card/nvo_tab.h"
#include "card/pfc_button.h"
#include "card/pfc_tooltip.h"
#include "card/uo_commandbutton.h"
#include "card/uo_date_sec.h"
#include "card/uo_sle.h"
#include "card/uo_xpbutton.h"
#include "card/wfc_n_tooltip.h"
#include "runtime/core/object.h"
#include "search/controls_registration.h"

namespace card {

void registerControlClasses() {
    search::registerControlClasses();  // the date pickers the selector places
    rt::registerClass<uo_xpbutton>("uo_xpbutton", "userobject");
    rt::registerClass<uo_commandbutton>("uo_commandbutton", "userobject");
    rt::registerClass<pfc_button>("pfc_button", "userobject");
    rt::registerClass<uo_sle>("uo_sle", "singlelineedit");
    rt::registerClass<uo_date_sec>("uo_date_sec", "userobject");
    rt::registerClass<n_tooltip>("n_tooltip", "nonvisualobject");
    rt::registerClass<pfc_tooltip>("pfc_tooltip", "nonvisualobject");
    rt::registerClass<wfc_n_tooltip>("wfc_n_tooltip", "nonvisualobject");
    rt::registerClass<nvo_tab>("nvo_tab", "nonvisualobject");
    rt::registerClass<nvo_color>("nvo_color", "nonvisualobject");
}

namespace {
const bool registered = (registerControlClasses(), true);
}

}  // namespace card
