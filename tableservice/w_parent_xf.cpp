/*
 * Registers an otherwise empty window class under its own name for other windows to derive from.
 */
#include "tableservice/w_parent_xf.h"

namespace tableservice {

w_parent_xf::w_parent_xf() { declareClass("w_parent_xf"); }

}  // namespace tableservice
