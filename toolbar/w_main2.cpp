/*
 * Sets up an empty window: class name, title, initial size.
 */
#include "toolbar/w_main2.h"

namespace toolbar {

w_main2::w_main2() {
    declareClass("w_main2");
    setTitle("w_main2");
    setWidth(2000);
    setHeight(1200);
}

}  // namespace toolbar
