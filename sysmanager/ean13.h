// EAN-13 barcode texts, for a caller that prints barcodes: the check digit of a product number and the
// string an EAN-13 barcode font draws (first digit as text, guards, left digits by the first digit's
// parity pattern, centre guard, right digits). Neither checks the length; digits are expected.
#pragma once

#include <string>

#include "runtime/sys/value.h"

namespace sysmanager {

// The first twelve characters followed by their check digit; null for a null code.
rt::Value of_ean13_check(const rt::Value& code);
// The barcode-font text of (up to) thirteen digits; "" for a null code. The thirteenth digit is encoded
// as given, not verified. A character that is not a digit adds nothing.
std::string of_ean13_text(const rt::Value& code);

}  // namespace sysmanager
