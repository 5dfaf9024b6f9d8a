/*
 * Declares the window's class name; a descendant's constructor runs later and declares its own.
 */
#include "sysadmin/w_public.h"

namespace sysadmin {

w_public::w_public() { declareClass("w_public"); }

}  // namespace sysadmin
