/*
 * Gathers two libraries' control registrations into one call, which a static initialiser also
 * makes at start-up.
 */
#include "card/controls_registration.h"

#include "search/controls_registration.h"
#include "widgets/controls_registration.h"

namespace card {

void registerControlClasses() {
    widgets::registerControlClasses();
    search::registerControlClasses();
}

namespace {
const bool registered = (registerControlClasses(), true);
}

}  // namespace card
