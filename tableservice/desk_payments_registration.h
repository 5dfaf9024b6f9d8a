// The class table of the desk payments, the operation and member password prompts and the shift deposit
// (registered at start-up; tests call it to be sure).
#pragma once

namespace tableservice {

void registerDeskPaymentClasses();

}  // namespace tableservice
