/*
 * Dispatches events by name over handler lists and creates objects by class name from one
 * registry. As constructors run root first, they append to an object's class chain and to its
 * handler lists; triggerEvent then walks an event's handlers in that order, handing each result to
 * the next. References share a life flag with the object, so they can tell it is gone without
 * touching it. createObject finds a class, runs its factory and adds the class names that the C++
 * type did not declare itself.
 */
#include "runtime/core/object.h"

#include <algorithm>

#include "runtime/core/application.h"
#include "runtime/core/error.h"

namespace rt {

namespace {
// Starts at 1, so 0 stays free to mean "no object"; numbers are not reused after an object goes.
long g_nextHandle = 1;
}

// Only ASCII letters are folded, whatever the locale; bytes of multi-byte characters pass through
// unchanged.
std::string lowerName(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Folds as lowerName does but makes no copies, so both must keep the same rule: stored lower-case
// keys are matched here against names in any case.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The shared null outlives the call, so a reference can be returned even for an index past the
// end.
const Value& EventArgs::arg(std::size_t i) const {
    static const Value kNull;
    return i < values.size() ? values[i] : kNull;
}

Object::Object() : life_(std::make_shared<ObjectLife>()), handle_(g_nextHandle++) {}

// An object can be freed without destroy(), so the flag is cleared here too; the "destructor"
// event is not raised on this path.
Object::~Object() { life_->alive = false; }

const std::string& Object::className() const {
    static const std::string kNone = "object";
    return chain_.empty() ? kNone : chain_.back();
}

// For the chain window, w_dialog_base, w_login this gives w_dialog_base, window; a chain of one
// name or none gives an empty list.
std::vector<std::string> Object::ancestors() const {
    std::vector<std::string> r;
    for (std::size_t i = chain_.size(); i-- > 1;) r.push_back(chain_[i - 1]);
    return r;
}

bool Object::isA(std::string_view cls) const {
    for (const auto& c : chain_)
        if (sameName(c, cls)) return true;
    return false;
}

// Naming the class that is already last changes nothing, so the chain gets no doubled end.
void Object::declareClass(std::string_view cls) {
    std::string l = lowerName(cls);
    if (!chain_.empty() && chain_.back() == l) return;
    chain_.push_back(std::move(l));
}

Object::Slot* Object::findSlot(std::string_view event) {
    for (auto& s : events_)
        if (sameName(s.key, event)) return &s;
    return nullptr;
}

const Object::Slot* Object::findSlot(std::string_view event) const {
    for (const auto& s : events_)
        if (sameName(s.key, event)) return &s;
    return nullptr;
}

void Object::on(std::string_view event, EventHandler h) {
    Slot* s = findSlot(event);
    if (!s) {
        events_.push_back(Slot{lowerName(event), {}});
        // Taken after the push, which may move the slots; a slot pointer holds only until another
        // event is added.
        s = &events_.back();
    }
    s->handlers.push_back(std::move(h));
}

void Object::overrideEvent(std::string_view event, EventHandler h) {
    Slot* s = findSlot(event);
    if (!s) {
        on(event, std::move(h));
        return;
    }
    // Only handlers registered so far are dropped: a later on() still adds behind the replacement.
    s->handlers.clear();
    s->handlers.push_back(std::move(h));
}

bool Object::hasEvent(std::string_view event) const {
    const Slot* s = findSlot(event);
    return s && !s->handlers.empty();
}

EventResult Object::triggerEvent(std::string_view event, EventArgs args) {
    if (!isValid()) return {};
    const Slot* s = findSlot(event);
    if (!s || s->handlers.empty()) return {};
    // After Halt no script runs any more (the objects still go away quietly).
    if (app().halted()) return {};
    // A copy: handlers may be added while the event runs; the object may go away meanwhile (its memory is
    // kept by the application until no event runs).
    std::vector<EventHandler> handlers = s->handlers;
    Application& a = app();
    // Read before enterDispatch raises the depth; it decides below where a Halt stops unwinding.
    const bool outermost = a.dispatchDepth() == 0;
    args.name = std::string(event);
    args.target = this;
    // Once a handler is about to run the event counts as handled; if the first one fails, the
    // value stays 0.
    EventResult r{0, true};
    a.enterDispatch();
    a.pushCurrent(this, lowerName(event));
    try {
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            if (i > 0) {
                args.hasAncestorReturn = true;
                args.ancestorReturn = r.value;
            }
            r.value = handlers[i](args);
            // A handler may destroy its own object; the remaining handlers must then not run on
            // it.
            if (args.stopped || !life_->alive) break;
        }
    } catch (const ScriptStop&) {
        // The script ended at the failing statement; the error was reported.
    } catch (const HaltSignal&) {
        // The rethrow skips the common exit below, so the dispatch state is restored here first.
        // Nested calls pass the signal on, and the outermost one swallows it.
        a.popCurrent();
        a.leaveDispatch();
        if (outermost) return r;
        throw;
    } catch (const std::exception& e) {
        // Any other standard exception is reported as an internal error and ends this call alone;
        // the value of the last handler that finished is returned.
        reportRuntimeError(kErrInternal, e.what(), this, event);
    }
    a.popCurrent();
    a.leaveDispatch();
    return r;
}

void Object::postEvent(std::string_view event, EventArgs args) { app().post(*this, event, std::move(args)); }

void Object::destroy() {
    if (destructorRaised_) return;
    // Set before the event, so a destructor handler that calls destroy() again returns at once.
    // The object is marked destroyed only afterwards, because triggerEvent refuses an invalid
    // object.
    destructorRaised_ = true;
    triggerEvent("destructor");
    markDestroyed();
}

void Object::changed(PropertyName property) {
    if (Renderer* r = app().renderer()) r->propertyChanged(*this, property);
}

void raiseNullObject(std::string_view what) {
    runtimeError(kErrNullObject, "Null object reference" + (what.empty() ? std::string() : ": " + std::string(what)));
}

// ---- registry ----

ClassRegistry& ClassRegistry::global() {
    // Built on first use, so registrations made during static initialisation work in whatever
    // order the source files are initialised.
    static ClassRegistry r;
    return r;
}

// Replacing keeps the class's place in the list. Adding a new class may move the entries, so a
// pointer from find() should not be kept across it.
void ClassRegistry::add(std::string_view name, std::string_view ancestor, Factory f) {
    std::string n = lowerName(name);
    for (auto& c : classes_)
        if (c.name == n) {
            c.ancestor = lowerName(ancestor);
            c.factory = std::move(f);
            return;
        }
    classes_.push_back(ClassInfo{std::move(n), lowerName(ancestor), std::move(f)});
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    for (const auto& c : classes_)
        if (sameName(c.name, name)) return &c;
    return nullptr;
}

bool ClassRegistry::isA(std::string_view cls, std::string_view ancestor) const {
    std::string cur = lowerName(cls);
    // The limit of 64 steps ends the walk even when registered ancestors form a circle. A name
    // matches itself before any lookup, registered or not.
    for (int guard = 0; guard < 64 && !cur.empty(); ++guard) {
        if (sameName(cur, ancestor)) return true;
        const ClassInfo* c = find(cur);
        if (!c) return false;
        cur = c->ancestor;
    }
    return false;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> r;
    for (const auto& c : classes_) r.push_back(c.name);
    return r;
}

std::shared_ptr<Object> createObject(std::string_view cls) {
    registerBuiltInClasses();
    const ClassInfo* info = ClassRegistry::global().find(cls);
    std::shared_ptr<Object> o;
    if (info && info->factory) o = info->factory();
    if (!o) runtimeError(kErrUnknownClass, "Unknown class: " + std::string(cls));
    // A class registered over a plain runtime type (a spare class without behaviour) takes its name and
    // its registered ancestors here.
    if (!o->isA(cls)) {
        std::vector<std::string> missing;
        std::string cur = lowerName(cls);
        while (!cur.empty() && !o->isA(cur)) {
            // Collected from the class upwards, then declared in reverse to keep the chain root
            // first. With w_a under w_base under window and a plain window object, w_a and w_base
            // are collected, and the chain becomes window, w_base, w_a.
            missing.push_back(cur);
            const ClassInfo* c = ClassRegistry::global().find(cur);
            cur = c ? c->ancestor : std::string();
        }
        for (auto it = missing.rbegin(); it != missing.rend(); ++it) o->declareClass(*it);
    }
    // A name given by the constructor or factory is kept.
    if (o->name().empty()) o->setName(lowerName(cls));
    return o;
}

}  // namespace rt
