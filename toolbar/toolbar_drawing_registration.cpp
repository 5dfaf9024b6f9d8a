/*
 * Enters the frame's drawing parts and its two non-visual helpers in the runtime's class table, so
 * that they can be created by class name. The visual parts are registered as user objects, the
 * menu painter and the resize service as non-visual ones. Registration runs from a direct call or
 * from a constant set during static initialisation.
 */
#include "toolbar/toolbar_drawing_registration.h"

#include "runtime/core/object.h"
#include "toolbar/nvo_supermenu_class.h"
#include "toolbar/pfc_n_cst_resize.h"
#include "toolbar/uo_angle.h"
#include "toolbar/uo_pfc_statusbar.h"
#include "toolbar/uo_toolbar.h"
#include "toolbar/uo_toolbar_button.h"
#include "toolbar/uo_toolbar_edge.h"
#include "toolbar/uo_toolbar_icon.h"
#include "toolbar/uo_toolbar_menuseperator.h"
#include "toolbar/uo_toolbar_space.h"

namespace toolbar {

void registerToolbarDrawingClasses() {
    rt::registerClass<uo_toolbar>("uo_toolbar", "userobject");
    rt::registerClass<uo_toolbar_button>("uo_toolbar_button", "userobject");
    rt::registerClass<uo_toolbar_icon>("uo_toolbar_icon", "userobject");
    rt::registerClass<uo_angle>("uo_angle", "userobject");
    rt::registerClass<uo_toolbar_menuseperator>("uo_toolbar_menuseperator", "userobject");
    rt::registerClass<uo_toolbar_space>("uo_toolbar_space", "userobject");
    rt::registerClass<uo_toolbar_edge>("uo_toolbar_edge", "userobject");
    rt::registerClass<uo_pfc_statusbar>("uo_pfc_statusbar", "userobject");
    rt::registerClass<nvo_supermenu_class>("nvo_supermenu_class", "nonvisualobject");
    rt::registerClass<pfc_n_cst_resize>("pfc_n_cst_resize", "nonvisualobject");
    // The tooltip object is not opened by name: every button shares one (uo_toolbar_button::tooltips()).
}

namespace {
// The constant's value carries no information; its initialiser exists for the call on the left of
// the comma, which runs as a side effect of static initialisation.
const bool registered = (registerToolbarDrawingClasses(), true);
}

}  // namespace toolbar
