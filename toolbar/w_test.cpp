/*
 * Sets only a class name, title and size; no controls or handlers.
 */
#include "toolbar/w_test.h"

namespace toolbar {

w_test::w_test() {
    declareClass("w_test");
    setTitle("w_test");
    setWidth(2000);
    setHeight(1200);
}

}  // namespace toolbar
