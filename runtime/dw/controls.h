// The grid control of the object model: a DataWindow raises the engine's events by name.
#pragma once

#include "runtime/core/graphic.h"
#include "runtime/core/object.h"
#include "runtime/dw/datawindow.h"

namespace rt::dw {

// The events of the object model a grid raises by name, with their arguments (values in order):
//   "retrievestart" []                      1 don't retrieve, 2 append to the rows
//   "retrieverow" [row]                      1 stops the retrieve
//   "retrieveend" [rows]
//   "updatestart" []                         1 don't update
//   "updateend" [inserted, updated, deleted]
//   "dberror" [code, text, sql, buffer (0 primary, 1 filter, 2 delete), row]   1 suppresses the message
//   "itemchanged" [row, column name, text]   0 accept, 1 reject, 2 reject and let the focus go
//   "itemerror" [row, column name, text]     0 reject with message, 1 reject quietly, 2 accept, 3 reject, go on
//   "rowfocuschanging" [current, new]        1 refuses the move
//   "rowfocuschanged" [row]
//   "scrollvertical" [position]               the rows shown were scrolled vertically
// A hook in `events` runs first; a handler of the object model, when there is one, decides the answer.
template <class Base>
class EngineObject : public Base, public Engine {
public:
    long onRetrieveStart() override { return raise("retrievestart", {}, Engine::onRetrieveStart()); }
    long onRetrieveRow(long row) override { return raise("retrieverow", {Value(row)}, Engine::onRetrieveRow(row)); }
    void onRetrieveEnd(long rows) override {
        Engine::onRetrieveEnd(rows);
        raise("retrieveend", {Value(rows)}, 0);
    }
    long onUpdateStart() override { return raise("updatestart", {}, Engine::onUpdateStart()); }
    void onUpdateEnd(long i, long u, long d) override {
        Engine::onUpdateEnd(i, u, d);
        raise("updateend", {Value(i), Value(u), Value(d)}, 0);
    }
    long onDbError(long code, const std::string& text, const std::string& sql, Buffer buffer, long row) override {
        long hook = Engine::onDbError(code, text, sql, buffer, row);
        return raise("dberror", {Value(code), Value(text), Value(sql), Value(static_cast<int>(buffer)), Value(row)}, hook);
    }
    long onItemChanged(long row, const std::string& column, const std::string& text) override {
        long hook = Engine::onItemChanged(row, column, text);
        return raise("itemchanged", {Value(row), Value(column), Value(text)}, hook);
    }
    long onItemError(long row, const std::string& column, const std::string& text) override {
        long hook = Engine::onItemError(row, column, text);
        return raise("itemerror", {Value(row), Value(column), Value(text)}, hook);
    }
    long onRowFocusChanging(long current, long next) override {
        long hook = Engine::onRowFocusChanging(current, next);
        return raise("rowfocuschanging", {Value(current), Value(next)}, hook);
    }
    void onRowFocusChanged(long row) override {
        Engine::onRowFocusChanged(row);
        raise("rowfocuschanged", {Value(row)}, 0);
    }
    void onScrollVertical(long position) override {
        Engine::onScrollVertical(position);
        raise("scrollvertical", {Value(position)}, 0);
    }

protected:
    long raise(const char* name, EventArgs args, long fallback) {
        if (!this->hasEvent(name)) return fallback;
        EventResult r = this->triggerEvent(name, std::move(args));
        return r.handled ? r.value : fallback;
    }
};

// What a list's export says when its file could not be written, before the reason and what to do.
inline constexpr const char* kSaveFailed = "存储文件失败!";

// The grid control the windows place; the presentation paints it.
class DataWindow : public EngineObject<Control> {
public:
    DataWindow();
    // Scroll bars where the rows or columns do not fit; a control that shows one line of its own turns
    // them off.
    RT_PROPERTY(bool, hScrollBar, setHScrollBar, "HScrollBar", true)
    RT_PROPERTY(bool, vScrollBar, setVScrollBar, "VScrollBar", true)
public:
    using Engine::SaveAs;
    // Tab (Shift+Tab) on a grid whose current cell takes typing walks its typing columns, as Tab from the
    // cell's editor does, whichever way the cell was reached (Enter, Esc, a script, the Tab into the grid); a
    // grid without such a cell leaves Tab to the window's next control.
    bool handleKey(int key, int flags) override;
    // Without a SaveAs hook: the UI driver's save dialog; the file's extension picks the format (.xls Excel,
    // .csv CSV, .htm/.html HTML table, anything else tab-separated text) of the list as it is shown
    // (saveShownAs); a file that cannot be written is told ("提示", kSaveFailed and why).
    int SaveAs() override;
};

}  // namespace rt::dw
