// The grid as objects of the object model.
#include "runtime/dw/controls.h"

namespace rt::dw {

DataWindow::DataWindow() {
    declareClass("datawindow");
    setTabOrder(10);
}


}  // namespace rt::dw
