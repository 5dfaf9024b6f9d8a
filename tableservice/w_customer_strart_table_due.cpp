#include "tableservice/w_customer_strart_table_due.h"

namespace tableservice {

w_customer_strart_table_due::w_customer_strart_table_due() {
    declareClass("w_customer_strart_table_due");
    setTitle("预定开单");
    st_title->setText("预定开单");
}

}  // namespace tableservice
