#include "tests/scenarios/runner/typed_numbers.h"

#include <sqlite3.h>

#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>

#include "runtime/core/application.h"
#include "runtime/core/controls.h"
#include "runtime/core/number_edit.h"
#include "runtime/core/window.h"
#include "runtime/dw/controls.h"
#include "runtime/dw/syntax.h"
#include "runtime/qt/dw_widget.h"

namespace scn {

namespace {

std::string trimmed(std::string s) {
    auto blank = [](const std::string& t, std::size_t at) {
        return t.compare(at, 1, " ") == 0 || t.compare(at, 1, "\t") == 0;
    };
    while (!s.empty() && blank(s, s.size() - 1)) s.pop_back();
    while (!s.empty() && blank(s, 0)) s.erase(0, 1);
    return s;
}

// A caption without the colon and blanks around it ("包厢费：" -> "包厢费").
std::string captionWords(std::string s) {
    s = trimmed(s);
    for (const char* colon : {"：", ":"}) {
        const std::string c = colon;
        while (s.size() >= c.size() && s.compare(s.size() - c.size(), c.size(), c) == 0) s.erase(s.size() - c.size());
    }
    return trimmed(s);
}

bool shownOnScreen(const rt::Control& c, const std::function<QWidget*(const rt::Object&)>& widgetOf) {
    for (const rt::GraphicObject* g = &c; g && !dynamic_cast<const rt::Window*>(g); g = g->parentObject())
        if (!g->visible() || !g->enabled()) return false;
    QWidget* w = widgetOf(c);
    return w && w->isVisible() && w->isEnabled();
}

// The places a number mask keeps after its point.
int placesOfMask(const std::string& mask) {
    const std::size_t point = mask.find('.');
    if (point == std::string::npos) return 0;
    return static_cast<int>(std::count_if(mask.begin() + static_cast<long>(point) + 1, mask.end(),
                                          [](char c) { return c == '#' || c == '0'; }));
}

// The text a window shows beside a field, left of it on its line (a static text, or a button or check box
// standing as its caption), among the field's siblings: the nearest such text.
std::string fieldCaption(const rt::Control& field) {
    const rt::GraphicObject* parent = field.parentObject();
    if (!parent) return {};
    const int top = field.y(), bottom = field.y() + field.height(), left = field.x();
    const rt::Control* best = nullptr;
    int bestGap = INT_MAX;
    for (const auto& sibling : parent->controls()) {
        const rt::Control* s = sibling.get();
        if (s == &field || !s->visible()) continue;
        if (!dynamic_cast<const rt::StaticText*>(s) && !dynamic_cast<const rt::CommandButton*>(s) &&
            !dynamic_cast<const rt::CheckBox*>(s) && !dynamic_cast<const rt::RadioButton*>(s))
            continue;
        if (captionWords(s->text()).empty()) continue;
        const int middle = s->y() + s->height() / 2;
        const int right = s->x() + s->width();
        if (middle < top || middle > bottom || s->x() >= left) continue;
        const int gap = std::max(0, left - right);
        if (gap < bestGap) {
            bestGap = gap;
            best = s;
        }
    }
    return best ? captionWords(best->text()) : std::string();
}

// The heading of a grid column: the header text named after it ("<column>_t"), else a header text over
// it, else (a form) the text left of it on its line.
std::string columnCaption(rt::dw::DataWindow& dw, const std::string& column) {
    auto attr = [&](const std::string& object, const char* a) { return dw.Describe(object + "." + a); };
    auto text = [&](const std::string& object) {
        std::string t = attr(object, "text");
        if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front()) t = t.substr(1, t.size() - 2);
        return captionWords(t == "!" || t == "?" ? std::string() : t);
    };
    if (attr(column + "_t", "type") == "text")
        if (std::string t = text(column + "_t"); !t.empty()) return t;
    const int cx = std::atoi(attr(column, "x").c_str()), cw = std::atoi(attr(column, "width").c_str());
    const int cy = std::atoi(attr(column, "y").c_str()), ch = std::atoi(attr(column, "height").c_str());
    const std::string band = attr(column, "band");
    std::string over, beside;
    int besideGap = INT_MAX;
    for (const std::string& o : dw.definition().objectNames()) {
        if (attr(o, "type") != "text") continue;
        const std::string t = text(o);
        if (t.empty()) continue;
        const int x = std::atoi(attr(o, "x").c_str()), w = std::atoi(attr(o, "width").c_str());
        const int y = std::atoi(attr(o, "y").c_str()), h = std::atoi(attr(o, "height").c_str());
        const std::string b = attr(o, "band");
        if (b == "header" && band == "detail" && x < cx + cw && cx < x + w && over.empty()) over = t;
        if (b == band && y + h / 2 >= cy && y + h / 2 <= cy + ch && x + w <= cx + 20 && cx - (x + w) < besideGap) {
            besideGap = cx - (x + w);
            beside = t;
        }
    }
    return !over.empty() ? over : beside;
}

void fieldsOf(const rt::GraphicObject& parent, const std::function<QWidget*(const rt::Object&)>& widgetOf,
              std::vector<NumberInput>& out) {
    for (const auto& child : parent.controls()) {
        rt::Control* c = child.get();
        if (c->isContainer() && !dynamic_cast<rt::dw::DataWindow*>(c)) fieldsOf(*c, widgetOf, out);
        if (!shownOnScreen(*c, widgetOf)) continue;
        if (auto* e = dynamic_cast<rt::EditControl*>(c)) {
            const std::string mask = rt::numberMaskOf(*e);
            if (mask.empty() || e->displayOnly()) continue;
            if (auto* line = qobject_cast<QLineEdit*>(widgetOf(*c)); !line || line->isReadOnly()) continue;
            out.push_back(NumberInput{c, c->name(), {}, 0, placesOfMask(mask) == 0, fieldCaption(*c)});
        } else if (auto* dw = dynamic_cast<rt::dw::DataWindow*>(c)) {
            auto* grid = dynamic_cast<rt::qt::DataWindowWidget*>(widgetOf(*c));
            if (!grid || dw->readOnly() || dw->RowCount() < 1) continue;
            const long row = dw->GetRow() > 0 ? dw->GetRow() : 1;
            if (dw->GetRow() != row) continue;  // the cells typed are those of the current row
            for (const rt::dw::ColumnDef& col : dw->definition().columns) {
                const std::string name = col.name();
                const rt::Kind k = col.kind();
                if (k != rt::Kind::Long && k != rt::Kind::Decimal && k != rt::Kind::Number) continue;
                if (dw->Describe(name + ".type") != "column" || dw->Describe(name + ".visible") == "0") continue;
                if (!grid->editable(name) || grid->isDropDown(name) || grid->isCheckBox(name)) continue;
                if (grid->objectRect(name, row).isNull()) continue;  // not on the screen: no one types there
                const std::string type = col.type();
                const bool whole = k == rt::Kind::Long || type.find("(0)") != std::string::npos;
                out.push_back(NumberInput{c, c->name(), name, row, whole, columnCaption(*dw, name)});
            }
        }
    }
}

}  // namespace

std::vector<NumberInput> numberInputs(rt::Window& win, const std::function<QWidget*(const rt::Object&)>& widgetOf) {
    std::vector<NumberInput> out;
    fieldsOf(win, widgetOf, out);
    return out;
}

const std::vector<TypedFigure>& typedFigures() {
    static const std::vector<TypedFigure> all = {
        {"-1", rt::Decimal(-1)},
        {"0", rt::Decimal(0)},
        {"0.5", rt::Decimal::parse("0.5")},
        {"0.05", rt::Decimal::parse("0.05")},
        {"1,000", rt::Decimal(1000)},
        {"123456789012", rt::Decimal::parse("123456789012")},
        {"a", std::nullopt},
        {"", std::nullopt},
    };
    return all;
}

std::optional<rt::Decimal> figureOfText(const std::string& text) {
    std::string s;
    for (char c : trimmed(text))
        if (c != ',') s += c;
    if (s.empty()) return std::nullopt;
    return rt::Decimal::parse(s);
}

bool messageNamesInput(const std::string& text, const NumberInput& input) {
    if (text.find("此栏") != std::string::npos) return true;
    // The caption without its marks ("折扣%", "折扣(%)"), or the first two characters of a longer one
    // ("实收小于应收" names 实收金额).
    std::string words;
    for (char c : input.caption)
        if (c != '%' && c != '(' && c != ')') words += c;
    if (words.empty()) return false;
    if (text.find(words) != std::string::npos) return true;
    const std::size_t two = 6;  // two characters of three bytes
    return words.size() > two && static_cast<unsigned char>(words[0]) >= 0xe0 && text.find(words.substr(0, two)) != std::string::npos;
}

bool storedAs(const std::string& stored, const rt::Decimal& figure) {
    const std::optional<rt::Decimal> d = rt::Decimal::parse(stored);
    if (!d) return false;
    return *d == figure || *d == figure * rt::Decimal(10000);  // decimal columns hold 10^-4 units
}

namespace {

// Every table's rows as the runner's connection reads them: by rowid, each cell as its text.
struct Table {
    std::vector<std::string> columns;
    std::map<long long, std::vector<std::string>> rows;
};
using Tables = std::map<std::string, Table>;

Tables snapshot(sqlite3* db) {
    Tables all;
    std::vector<std::string> names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table' and name not like 'sqlite_%'", -1,
                           &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& name : names) {
        Table& t = all[name];
        std::string quoted = "\"";
        for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += "\"";
        if (sqlite3_prepare_v2(db, ("select rowid, * from " + quoted).c_str(), -1, &st, nullptr) != SQLITE_OK) {
            sqlite3_finalize(st);
            continue;  // a table without rowids holds nothing the windows type into
        }
        const int n = sqlite3_column_count(st);
        for (int i = 1; i < n; ++i) t.columns.emplace_back(sqlite3_column_name(st, i));
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> cells;
            for (int i = 1; i < n; ++i) {
                const unsigned char* v = sqlite3_column_text(st, i);
                cells.emplace_back(v ? reinterpret_cast<const char*>(v) : "\x01null");
            }
            t.rows[sqlite3_column_int64(st, 0)] = std::move(cells);
        }
        sqlite3_finalize(st);
    }
    return all;
}

long long dataVersion(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(db, "pragma data_version", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// The cells a write gave a value they did not hold: "table.column=value".
std::vector<std::pair<std::string, std::string>> changedCells(const Tables& before, const Tables& after) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [name, t] : after) {
        const auto was = before.find(name);
        for (const auto& [rowid, cells] : t.rows) {
            const std::vector<std::string>* old = nullptr;
            if (was != before.end())
                if (auto r = was->second.rows.find(rowid); r != was->second.rows.end()) old = &r->second;
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (!old || i >= old->size() || (*old)[i] != cells[i])
                    out.emplace_back(name + "." + t.columns[i], cells[i]);
        }
    }
    return out;
}

std::string figureText(const std::optional<rt::Decimal>& f) { return f ? f->normalized().toString() : "nothing"; }

}  // namespace

NumberSweep::Progress& NumberSweep::progressOf(const std::string& cls) {
    for (auto& [c, p] : windows_)
        if (c == cls) return p;
    windows_.emplace_back(cls, Progress{});
    return windows_.back().second;
}

std::vector<std::string> NumberSweep::trials(rt::Window& win, Progress& progress, SweepHands& hands, SweepSeen& seen) {
    const std::string cls = win.className();
    std::vector<std::string> faults;
    // A fault the list of awaited ranges names is noted as met there, not told.
    auto note = [&](std::string f) {
        const std::string input = f.substr(0, f.find(" \""));
        // The figure typed: the quoted text after the input ("" for a fault of no one trial).
        std::string typed;
        if (const std::size_t open = f.find(" \""); open != std::string::npos)
            if (const std::size_t close = f.find('"', open + 2); close != std::string::npos)
                typed = f.substr(open + 2, close - open - 2);
        auto figureAwaited = [&](const AwaitedRange& a) {
            if (!a.figures) return true;
            const std::string list = std::string("|") + a.figures + "|";
            return list.find("|" + typed + "|") != std::string::npos;
        };
        const bool awaited = std::any_of(awaitedRanges().begin(), awaitedRanges().end(), [&](const AwaitedRange& a) {
            return cls == a.window && input == a.input && figureAwaited(a);
        });
        // MD_SWEEP_LIST=all tells the awaited faults too.
        static const bool all = std::getenv("MD_SWEEP_LIST") && std::string(std::getenv("MD_SWEEP_LIST")) == "all";
        if (awaited && std::find(progress.awaited.begin(), progress.awaited.end(), input) == progress.awaited.end())
            progress.awaited.push_back(input);
        if (!awaited || all) faults.push_back(std::move(f));
    };
    rt::Ref<rt::Window> windowRef(&win);
    std::vector<NumberInput> inputs = numberInputs(win, hands.widgetOf);
    for (const NumberInput& i : inputs)
        if (std::find(progress.swept.begin(), progress.swept.end(), i.label()) == progress.swept.end())
            progress.swept.push_back(i.label());
    // The trials, from the inputs as the window opened: every figure left by Tab, then by Enter.
    struct Trial {
        std::string input;
        const TypedFigure* typed;
        const char* leave;
        std::string key() const { return input + "|" + typed->typed + "|" + leave; }
    };
    std::vector<Trial> all;
    for (const char* leave : {"Tab", "Enter"})
        for (const NumberInput& input : inputs)
            for (const TypedFigure& t : typedFigures()) all.push_back(Trial{input.label(), &t, leave});
    progress.total = std::max(progress.total, all.size());
    Tables stored = snapshot(hands.db);
    long long version = dataVersion(hands.db);
    auto shownNow = [&] {
        QWidget* w = windowRef.isValid() ? hands.widgetOf(*windowRef) : nullptr;
        return w && w->isVisible();
    };
    auto inputOf = [&](const std::string& label) {
        return std::find_if(inputs.begin(), inputs.end(), [&](const NumberInput& i) { return i.label() == label; });
    };
    for (const Trial& trial : all) {
        if (std::find(progress.done.begin(), progress.done.end(), trial.key()) != progress.done.end()) continue;
        // Whether the input still takes typing as it did (a window that saved may start afresh, its fields
        // disabled until it is told what to work on).
        auto takesTyping = [&] {
            const auto i = inputOf(trial.input);
            if (i == inputs.end()) return false;
            rt::Ref<rt::Control> c(i->control);
            return c.isValid() && shownOnScreen(*c, hands.widgetOf);
        };
        if (!shownNow() || !takesTyping()) {
            // Closed by a trial, or its input no longer takes typing (the window saved and starts afresh):
            // brought back as the scenario says, else the rest waits for another sweep.
            if (progress.reopen.empty() && !shownNow()) return faults;
            if (!progress.reopen.empty()) {
                seen.boxes.clear();
                seen.windows.clear();
                for (const std::vector<std::string>& line : progress.reopen)
                    if (std::string why = hands.act(line); !why.empty())
                        return note("opening " + cls + " again: " + why), faults;
                rt::Window* again = rt::app().findWindow(cls);
                if (!again && hands.sweptInside && hands.sweptInside()) return faults;
                if (!again) {
                    std::string said;
                    for (const auto& [title, text] : seen.boxes) said += " \"" + title + "\" \"" + text + "\"";
                    for (const std::string& w : seen.windows) said += " (window " + w + ")";
                    note("the lines that open " + cls + " again did not open it" + (said.empty() ? "" : ":" + said));
                    return faults;
                }
                windowRef = rt::Ref<rt::Window>(again);
                inputs = numberInputs(*again, hands.widgetOf);
                stored = snapshot(hands.db);
                version = dataVersion(hands.db);
            }
        }
        progress.done.push_back(trial.key());
        const TypedFigure& t = *trial.typed;
        const std::string what = trial.input + " \"" + t.typed + "\" and " + trial.leave;
        const auto found = inputOf(trial.input);
        if (found == inputs.end()) {
            note(what + ": the input no longer takes typing");
            continue;
        }
        const NumberInput input = *found;
        rt::Ref<rt::Control> control(input.control);
        if (!control.isValid()) continue;
        // What the input shows and holds.
        struct Reading {
            bool readable = false;
            std::string shownText;
            std::optional<rt::Decimal> shown, held;
        };
        auto read = [&] {
            Reading r;
            r.readable = control.isValid() && shownNow();
            if (r.readable && input.column.empty()) {
                auto* line = qobject_cast<QLineEdit*>(hands.widgetOf(*control));
                r.shownText = line ? line->text().toStdString() : control->text();
                r.held = figureOfText(control->text());
            } else if (r.readable) {
                auto* dw = dynamic_cast<rt::dw::DataWindow*>(control.get());
                auto* grid = dynamic_cast<rt::qt::DataWindowWidget*>(hands.widgetOf(*control));
                r.readable = dw && grid && input.row <= dw->RowCount();
                if (r.readable) {
                    r.shownText = grid->shownText(input.column, input.row).toStdString();
                    const rt::Value v = dw->GetItem(input.row, input.column);
                    if (!v.isNull()) r.held = v.toDecimal();
                }
            }
            r.shown = figureOfText(r.shownText);
            return r;
        };
        const Reading before = read();
        seen.boxes.clear();
        seen.windows.clear();
        const std::string path = cls + "." + input.name;
        std::string why = input.column.empty()
                              ? hands.act({"set", path, t.typed})
                              : hands.act({"cell", path, std::to_string(input.row), input.column, t.typed});
        // A box while typing is the field's own refusal: the field kept what it had, and the focus.
        const std::size_t typingBoxes = seen.boxes.size();
        if (why.empty() && shownNow() && control.isValid()) why = hands.act({"key", path, trial.leave});
        if (!why.empty()) {
            note(what + ": " + why);
            continue;
        }
        if (!shownNow()) progress.closedBy = what;
        // What the window wrote, if anything.
        const long long nowVersion = dataVersion(hands.db);
        const bool wrote = nowVersion != version;
        std::vector<std::pair<std::string, std::string>> written;
        if (wrote) {
            Tables after = snapshot(hands.db);
            written = changedCells(stored, after);
            stored = std::move(after);
            version = nowVersion;
        }
        std::string boxes;
        bool named = false;
        for (std::size_t i = 0; i < seen.boxes.size(); ++i) {
            const auto& [title, text] = seen.boxes[i];
            if (i == 0 || seen.boxes[i] != seen.boxes[i - 1]) boxes += " \"" + title + "\" \"" + text + "\"";
            if (i >= typingBoxes) named = named || messageNamesInput(text, input) || messageNamesInput(title, input);
        }
        for (const std::string& w : seen.windows) boxes += " (window " + w + ")";
        // A refusal keeps the window open; a message the window closes after is its word of success.
        const bool refusedAtLeaving = (seen.boxes.size() > typingBoxes || !seen.windows.empty()) && shownNow();
        const Reading now = read();
        const bool readable = now.readable;
        const std::optional<rt::Decimal>& shown = now.shown;
        const std::optional<rt::Decimal>& held = now.held;
        const std::string& shownText = now.shownText;
        if (typingBoxes > 0) {
            // Refused while typed (the field said so and kept what it had): what it holds then is no
            // figure the user meant, and nothing more is asked of it.
        } else if (wrote) {
            // Stored: the figure typed is among what was written (a write that changed nothing stored the
            // figure it already held).
            bool stored = !t.figure || written.empty();
            std::string cells;
            for (const auto& [cell, value] : written) {
                if (t.figure && storedAs(value, *t.figure)) stored = true;
                if (cells.size() < 300) cells += " " + cell + "=" + value;
            }
            if (!stored) note(what + ": stored as another figure:" + cells + boxes);
            else if (t.figure && t.figure->isNegative()) note(what + ": taken and stored below zero" + boxes);
        } else if (refusedAtLeaving) {
            // Refused as it was left: the message names the input, and the focus is back on it.
            if (!named && !seen.boxes.empty()) note(what + ": refused without naming it:" + boxes);
            else if (readable && !hands.holdsKeyboard(hands.widgetOf(*control)))
                note(what + ": refused, the focus not given back:" + boxes);
        } else if (!readable) {
            // Gone with its window, nothing said and nothing written: a response window hands the figure
            // back to its opener, which stores it once the window's wait ends.
            const rt::Message& m = rt::message();
            const std::optional<rt::Decimal> back = m.valueAs<rt::Decimal>() ? std::optional<rt::Decimal>(*m.valueAs<rt::Decimal>())
                                                    : m.powerObjectParm.has_value() ? std::nullopt
                                                    : !m.stringParm.empty()         ? figureOfText(m.stringParm)
                                                                                     : std::optional<rt::Decimal>(rt::Decimal::fromDouble(m.doubleParm));
            if (t.figure && back && *back != *t.figure && !m.powerObjectParm.has_value())
                note(what + ": handed back as " + figureText(back));
            else if (t.figure && t.figure->isNegative())
                note(what + ": handed back below zero");
        } else if (t.figure) {
            if (!held || *held != *t.figure)
                note(what + ": read as " + figureText(held) + " (it shows \"" + shownText + "\")");
            else if (!shown || *shown != *t.figure)
                note(what + ": held as typed but shown as \"" + shownText + "\"");
            else if (t.figure->isNegative())
                note(what + ": taken below zero");
        } else if (shownText != before.shownText &&
                   (shownText.find_first_not_of("0123456789.,- ") != std::string::npos || (held && !held->isZero() && held != before.held) ||
                    (shown && !shown->isZero()))) {
            // A letter or nothing: the input holds nothing (or 0), or keeps what it held (the letter refused).
            note(what + ": read as " + figureText(held) + " (it shows \"" + shownText + "\")");
        }
    }
    progress.closedBy.clear();
    return faults;
}

std::vector<std::string> NumberSweep::run(rt::Window& win, SweepHands& hands, SweepSeen& seen,
                                         const std::vector<std::vector<std::string>>& reopen) {
    const std::string cls = win.className();
    Progress& progress = progressOf(cls);
    // A window swept to the end before is swept afresh: it is opened another way, or in another state (one
    // that had no input taking typing then, as a card window before its card is read, included).
    if (progress.checked) progress = Progress{};
    progress.reopen = reopen;
    std::vector<std::string> faults = trials(win, progress, hands, seen);
    // Swept to the end (once, whichever opening of a window opened again finished it): every entry of the
    // awaited list for an input it swept must have been met.
    if (progress.done.size() >= progress.total && !progress.checked) {
        progress.checked = true;
        for (const AwaitedRange& a : awaitedRanges())
            if (cls == a.window && std::find(progress.swept.begin(), progress.swept.end(), a.input) != progress.swept.end() &&
                std::find(progress.awaited.begin(), progress.awaited.end(), a.input) == progress.awaited.end())
                faults.push_back(std::string(a.input) + ": awaited for \"" + a.why + "\", but every figure reads as typed now: take it off the list");
    }
    return faults;
}

std::vector<std::string> NumberSweep::unfinished() const {
    std::vector<std::string> out;
    for (const auto& [cls, p] : windows_)
        if (p.done.size() < p.total)
            out.push_back(cls + ": " + std::to_string(p.total - p.done.size()) + " trials not run" +
                          (p.closedBy.empty() ? std::string() : " (it closed after " + p.closedBy + ")"));
    return out;
}

const std::vector<AwaitedRange>& awaitedRanges() {
    // What the sweeps find today that is meant: each entry says what its input does and why it is kept.
    // The cash form replaces an amount above the cash on hand by the cash on hand as the box is left (its
    // own rule): one thousand ("1,000", read as typed) or twelve digits against the 84.00 held.
    static const std::vector<AwaitedRange> all = {
        {"w_sys_user_up_money", "sle_5", "above the cash on hand: replaced by it as the box is left", "1,000|123456789012"},
        {"w_sys_user_down_money", "sle_5", "above the cash on hand: replaced by it as the box is left", "1,000|123456789012"},
        {"w_operation_turn", "sle_5", "above the cash on hand: replaced by it as the box is left", "1,000|123456789012"},
    };
    return all;
}

}  // namespace scn
