/*
 * Sets the class name that registerClasses() also uses for it.
 */
#include "widgets/u_cmd_printargement.h"

namespace widgets {

u_cmd_printargement::u_cmd_printargement() { declareClass("u_cmd_printargement"); }

}  // namespace widgets
