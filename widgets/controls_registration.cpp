/*
 * Ties class names to their C++ types in the runtime's class table, each with a second name such
 * as "userobject" or "singlelineedit".
 */
#include "widgets/controls_registration.h"

#include "runtime/core/object.h"
#include "widgets/n_tooltip.h"
#include "widgets/nvo_color.h"
#include "widgets/nvo_tab.h"
#include "widgets/pfc_tooltip.h"
#include "widgets/uo_commandbutton.h"
#include "widgets/uo_sle.h"
#include "widgets/uo_xpbutton.h"
#include "widgets/wfc_n_tooltip.h"

namespace widgets {

void registerControlClasses() {
    rt::registerClass<uo_xpbutton>("uo_xpbutton", "userobject");
    rt::registerClass<uo_commandbutton>("uo_commandbutton", "userobject");
    rt::registerClass<uo_sle>("uo_sle", "singlelineedit");
    rt::registerClass<n_tooltip>("n_tooltip", "nonvisualobject");
    rt::registerClass<pfc_tooltip>("pfc_tooltip", "nonvisualobject");
    rt::registerClass<wfc_n_tooltip>("wfc_n_tooltip", "nonvisualobject");
    rt::registerClass<nvo_tab>("nvo_tab", "nonvisualobject");
    rt::registerClass<nvo_color>("nvo_color", "nonvisualobject");
}

namespace {
// The comma expression runs the registration while static objects are initialised and yields true;
// the constant exists only for that side effect.
const bool registered = (registerControlClasses(), true);
}

}  // namespace widgets
