/*
 * Forwards to the database layer's select and adds nothing to it.
 */
#include "tableservice/checkout_takings.h"

#include "database/takings.h"

namespace tableservice {

std::string checkoutTakingsSelect() { return db::checkoutTakingsSelect(); }

}  // namespace tableservice
