/*
 * Ties the goods window classes to the name strings they are registered under, after the grid
 * definitions. The list runs by itself during static initialization, through the constant at the
 * end, so no explicit call is needed once this object file is linked in.
 */
#include "inventory/registration.h"

#include "inventory/goods_definitions.h"
#include "inventory/w_basic_hongfe_app.h"
#include "inventory/w_basic_hongfe_brow.h"
#include "inventory/w_find_cp_login.h"
#include "inventory/w_find_cp_out.h"
#include "inventory/w_goods_basic.h"
#include "inventory/w_goods_basic_duihuan.h"
#include "inventory/w_goods_basic_login.h"
#include "inventory/w_goods_basic_out.h"
#include "inventory/w_goods_basic_type.h"
#include "inventory/w_goods_negative_storage.h"
#include "inventory/w_goods_sale_login.h"
#include "inventory/w_goods_sale_login_search.h"
#include "inventory/w_goods_sale_out.h"
#include "inventory/w_goods_sale_out_search.h"
#include "inventory/w_goods_sale_store_search.h"
#include "inventory/w_goods_sales_zhekou.h"
#include "inventory/w_goods_simple_search_totile.h"
#include "runtime/core/object.h"

namespace inventory {

// The compiler checks the template argument but not the string beside it, so a misspelt name still
// builds. A new window needs its header included above and a line here.
void registerClasses() {
    registerGoodsDefinitions();
    rt::registerClass<w_goods_basic>("w_goods_basic", "window");
    rt::registerClass<w_goods_basic_duihuan>("w_goods_basic_duihuan", "window");
    rt::registerClass<w_goods_basic_login>("w_goods_basic_login", "window");
    rt::registerClass<w_goods_basic_out>("w_goods_basic_out", "window");
    rt::registerClass<w_goods_sale_login>("w_goods_sale_login", "window");
    rt::registerClass<w_goods_sale_out>("w_goods_sale_out", "window");
    rt::registerClass<w_goods_negative_storage>("w_goods_negative_storage", "window");
    rt::registerClass<w_find_cp_login>("w_find_cp_login", "window");
    rt::registerClass<w_find_cp_out>("w_find_cp_out", "window");
    rt::registerClass<w_goods_basic_type>("w_goods_basic_type", "window");
    rt::registerClass<w_goods_sales_zhekou>("w_goods_sales_zhekou", "window");
    rt::registerClass<w_basic_hongfe_brow>("w_basic_hongfe_brow", "window");
    rt::registerClass<w_basic_hongfe_app>("w_basic_hongfe_app", "window");
    rt::registerClass<w_goods_sale_store_search>("w_goods_sale_store_search", "window");
    rt::registerClass<w_goods_sale_login_search>("w_goods_sale_login_search", "window");
    rt::registerClass<w_goods_sale_out_search>("w_goods_sale_out_search", "window");
    rt::registerClass<w_goods_simple_search_totile>("w_goods_simple_search_totile", "window");
}

namespace {
// The comma operator discards the void result and yields true, which gives the constant an
// initializer whose side effect is the registration. Initialization order between source files is
// not fixed, so nothing called from here may count on another file's dynamically initialized
// globals.
const bool registered = (registerClasses(), true);
}

}  // namespace inventory
