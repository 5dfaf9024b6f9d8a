// The name of a property whose change the renderer hears (Object::changed, Renderer::propertyChanged).
// A name is written as a literal and checked against the list below as the code compiles: a misspelt
// name, on either side, does not compile, where it would otherwise pass without a word and the screen
// would never follow the change.
#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace rt {

inline constexpr std::string_view kPropertyNames[] = {
    "Alignment", "AllowEdit", "AutoHScroll", "BackColor", "BeginX", "BeginY", "BoldSelectedText", "Border",
    "Cancel", "Center", "Checked", "Columns", "ControlMenu", "CornerHeight", "CornerWidth", "CustomFormat",
    "Default", "DisabledName", "DisplayOnly", "Enabled", "EndX", "EndY", "Expanded", "ExtendedSelect", "FaceName",
    "FillColor", "FillPattern", "Format", "FullRowSelect", "GridLines", "HasButtons", "HasLines", "Height",
    "HScrollBar", "Icon", "Indent", "Invert", "Italic", "Item", "Items", "LabelWrap", "LargePictures", "LeastSize",
    "Limit", "LineColor", "LinesAtRoot", "LineThickness", "Look", "Mask", "MaxBox", "MaxPosition", "Menu",
    "MicroHelp", "MinBox", "MinPosition", "MultiLine", "MultiSelect", "OriginalSize", "OwnerDraw", "OwnFrame",
    "Painted", "Password", "PerpendicularText", "Picture", "PictureName", "Pictures", "Pointer", "Position",
    "PowerTipText", "Redraw", "Resizable", "SelectedIndex", "SelectedLength", "SelectedStart", "SelectedTab",
    "Selection", "Shape", "Shortcut", "ShowHeader", "ShowList", "ShowPicture", "ShowUpDown", "SmallPictures",
    "Sorted", "StatePictures", "StdHeight", "Style", "SuppressLayout", "TabBackColor", "TabOrder", "TabPosition",
    "TabTextColor", "Tag", "Text", "TextColor", "TextSize", "ThirdState", "ThreeState", "Title", "TitleBar",
    "ToolbarItemName", "ToolbarItemOrder", "ToolbarItemSpace", "ToolbarItemText", "ToolbarItemVisible", "ToTop",
    "Underline", "Value", "View", "Visible", "VScrollBar", "Weight", "Width", "WindowState", "WindowType", "X", "Y",
};

// Reached only while a name not in the list is being checked: a call the compiler cannot make in a
// constant evaluation, so the compile stops at the misspelt name.
inline void propertyNameNotInTheList() {}

class PropertyName {
public:
    // "" stands for every property (a widget brought in step with all of them).
    consteval PropertyName(const char* name) : name_(name) {
        if (!name_.empty() && std::find(std::begin(kPropertyNames), std::end(kPropertyNames), name_) ==
                                  std::end(kPropertyNames))
            propertyNameNotInTheList();
    }
    constexpr std::string_view text() const { return name_; }
    constexpr bool empty() const { return name_.empty(); }
    friend constexpr bool operator==(PropertyName, PropertyName) = default;

private:
    std::string_view name_;
};

}  // namespace rt
