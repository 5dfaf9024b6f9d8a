// Which users the lists of operators offer: the login's operator box, the users' and rights windows, the
// hand-over and the reports' pick lists of operators and cashiers.
#pragma once

namespace corefun {

// The built-in user "sys" (it sees every menu item without rights rows) is kept out of every list of users:
// the condition a list's rows meet, as a grid's filter and as a select's where clause alike.
inline constexpr const char* kListedUsersFilter = "u_id <> 'sys'";

}  // namespace corefun
