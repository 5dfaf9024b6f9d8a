// Compiled by the tests only, never linked: a property name written wrong stops the build, where a plain
// text would be ignored by the screen without a word.
#include "runtime/core/object.h"

void notify(rt::Object& o) {
#ifdef MISSPELT
    o.changed("Txet");
#else
    o.changed("Text");
#endif
}
