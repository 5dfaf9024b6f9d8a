/*
 * Builds a small two-level menu in its constructor, giving toolbar item names to the items under
 * the first entry only.
 */
#include "toolbar/m_test.h"

namespace toolbar {

m_test::m_test() {
    declareClass("m_test");
    rt::Menu* a = addItem("m_dsfd", "dsfd");
    rt::Menu* a1 = a->addItem("m_sdf", "sdf");
    a1->setToolbarItemName("AlignHCenter!");
    rt::Menu* a2 = a->addItem("m_sdf0", "sdf");
    a2->setToolbarItemName("ArrangeTables5!");
    rt::Menu* b = addItem("m_sdf1", "sdf");
    b->addItem("m_safd", "safd");
    b->addItem("m_asdfasdf", "asdfasdf");
    b->addItem("m_asdf", "asdf");
    // Every item is kept off the toolbar.
    forEach([this](rt::Menu& m) {
        // The menu object itself is left alone, whatever `forEach` passes in.
        if (&m != this) m.setToolbarItemVisible(false);
    });
}

}  // namespace toolbar
