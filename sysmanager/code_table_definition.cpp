/*
 * Builds a two-column grid definition and its select from a record name, two column names and
 * their captions.
 */
#include "sysmanager/code_table_definition.h"

#include "widgets/grid_definition.h"

namespace sysmanager {

std::string codeTableDefinition(const std::string& record, const std::string& codeColumn,
                                const std::string& codeCaption, const std::string& nameColumn,
                                const std::string& nameCaption) {
    using widgets::GridColumn;
    // The select double-quotes the column names but not the record, so the record must be a plain
    // SQL identifier.
    return widgets::gridDefinition(
        {GridColumn(codeColumn, "char(60)", record + "." + codeColumn, codeCaption, 600, true, true),
         GridColumn(nameColumn, "char(60)", record + "." + nameColumn, nameCaption, 900, true)},
        "select \"" + codeColumn + "\", \"" + nameColumn + "\" from " + record + " order by \"" + codeColumn + "\"",
        {}, record);
}

}  // namespace sysmanager
