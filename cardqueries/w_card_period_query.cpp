/*
 * Registers the definitions while the base constructor's argument is evaluated, because a call in
 * the constructor body would run after w_period_report had its grid name.
 */
#include "cardqueries/w_card_period_query.h"

#include "cardqueries/card_query_definitions.h"

namespace cardqueries {

namespace {

const char* registered(const char* object) {
    registerDefinitions();
    return object;
}

}  // namespace

w_card_period_query::w_card_period_query(const char* cls, const char* reportObject, const char* title)
    : w_period_report(registered(reportObject), title) {
    declareClass(cls);
    setTitle(title);
}

}  // namespace cardqueries
