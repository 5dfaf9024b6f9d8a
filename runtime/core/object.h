// The object model: classes by name with an ancestor chain, events by name, safe references and the class
// registry through which every library's windows, menus and user objects are created by name.
//
// A C++ class of the system declares its class name in its constructor with declareClass(); because base
// constructors run first, the chain reads root first ("window", "w_dialog_base", "w_login"), and handlers that
// each constructor registers with on() run ancestor first. A descendant extends an ancestor's event by adding
// its own handler; it sees the ancestor's result in EventArgs::ancestorReturn and can stop further work.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/property_name.h"
#include <vector>

#include "runtime/sys/value.h"

namespace rt {

class Object;
class Window;

// Arguments of one event call. Positional values (key code, row, handle...) are documented with each event
// that the runtime raises; user events take whatever their raiser passes.
struct EventArgs {
    EventArgs() = default;
    EventArgs(std::initializer_list<Value> v) : values(v) {}  // NOLINT: `{1, "x"}` at call sites
    explicit EventArgs(std::vector<Value> v) : values(std::move(v)) {}

    std::vector<Value> values;
    std::shared_ptr<Object> object;  // an object argument, when an event carries one
    std::any extra;                  // any other payload (a structure) for user events
    long wordParm = 0;               // the two numbers of a posted or triggered event "by message"
    long longParm = 0;

    // Filled by the dispatcher.
    std::string name;              // the event's name as raised
    Object* target = nullptr;      // the object whose event runs
    bool hasAncestorReturn = false;// true from the second handler in the chain on
    long ancestorReturn = 0;       // what the previous (ancestor's) handler returned

    const Value& arg(std::size_t i) const;  // a null Value when missing
    long long argLong(std::size_t i) const { return arg(i).toLong(); }
    std::string argString(std::size_t i) const { return arg(i).toString(); }

    // No further handler of the chain (a descendant's) runs; the current handler's value is the result.
    void stop() { stopped = true; }
    bool stopped = false;
};

using EventHandler = std::function<long(EventArgs&)>;

// The answer of a triggered event: the last handler's value, or handled == false (value -1) when the object
// has no handler for that event (which then did nothing).
struct EventResult {
    long value = -1;
    bool handled = false;
    operator long() const { return value; }  // NOLINT
};

// Validity flag shared between an object and the references to it; it outlives the object.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Class identity. Names are kept in lower case; comparisons ignore case.
    const std::string& className() const;                      // the most derived class
    const std::vector<std::string>& classChain() const { return chain_; }  // root first, own class last
    std::vector<std::string> ancestors() const;                // nearest ancestor first, own class excluded
    bool isA(std::string_view cls) const;                      // own class or any ancestor

    // Instance name: a control's or menu item's name ("cb_ok"), a window's class name by default.
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // IsValid: false once destroyed (a window after its close), even while C++ still holds it.
    bool isValid() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }
    // Handle(): a stable non-zero number per object.
    long handle() const { return handle_; }

    // Events. Names ignore case.
    void on(std::string_view event, EventHandler h);        // adds after the ancestors' handlers
    void overrideEvent(std::string_view event, EventHandler h);  // replaces every handler so far
    bool hasEvent(std::string_view event) const;
    // Runs now (nested calls allowed) and returns the result; a run-time error inside stops only this call.
    // After Halt nothing runs (handled == false).
    EventResult triggerEvent(std::string_view event, EventArgs args = {});
    // Queues the event; it runs after the current event finishes, in posting order.
    void postEvent(std::string_view event, EventArgs args = {});

    // DESTROY: raises "destructor" once, then the object is no longer valid. Memory goes with its owner.
    virtual void destroy();

    // Renderer slot: the front end keeps its native peer here (nullptr headless).
    void* native() const { return native_; }
    void setNative(void* p) { native_ = p; }

    // Tells the renderer that a property changed (no event is raised).
    void changed(PropertyName property);

protected:
    // Each constructor of a class of the system calls this with its class name.
    void declareClass(std::string_view cls);
    void markDestroyed() { life_->alive = false; }

private:
    friend class ClassRegistry;
    friend std::shared_ptr<Object> createObject(std::string_view cls);
    struct Slot {
        std::string key;
        std::vector<EventHandler> handlers;
    };
    Slot* findSlot(std::string_view event);
    const Slot* findSlot(std::string_view event) const;

    std::vector<std::string> chain_;
    std::string name_;
    std::vector<Slot> events_;
    std::shared_ptr<ObjectLife> life_;
    long handle_;
    void* native_ = nullptr;
    bool destructorRaised_ = false;
};

[[noreturn]] void raiseNullObject(std::string_view what);

// A reference that never dangles: reading through a destroyed or empty reference is the run-time error
// "null object reference" (which stops the running script), never a crash. Does not own the object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : p_(p), life_(p ? p->life() : nullptr) {}  // NOLINT
    Ref(const std::shared_ptr<T>& p) : Ref(p.get()) {}    // NOLINT
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}  // NOLINT

    bool isValid() const { return p_ && life_ && life_->alive; }
    explicit operator bool() const { return isValid(); }
    T* get() const { return isValid() ? p_ : nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!isValid()) raiseNullObject({});
        return *p_;
    }
    void reset() { p_ = nullptr; life_.reset(); }
    template <class U>
    Ref<U> cast() const { return Ref<U>(dynamic_cast<U*>(get())); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T* p_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

template <class T>
bool isValid(const Ref<T>& r) { return r.isValid(); }
inline bool isValid(const Object* o) { return o && o->isValid(); }

// Factory table of every class the libraries define.
using Factory = std::function<std::shared_ptr<Object>()>;

struct ClassInfo {
    std::string name;      // lower case
    std::string ancestor;  // lower case; "" for a root
    Factory factory;
};

class ClassRegistry {
public:
    static ClassRegistry& global();
    void add(std::string_view name, std::string_view ancestor, Factory f);  // a later add replaces
    const ClassInfo* find(std::string_view name) const;                       // ignores case
    bool isA(std::string_view cls, std::string_view ancestor) const;          // by the registered chain
    std::vector<std::string> names() const;

private:
    std::vector<ClassInfo> classes_;
};

inline void registerClass(std::string_view name, std::string_view ancestor, Factory f) {
    ClassRegistry::global().add(name, ancestor, std::move(f));
}
template <class T>
void registerClass(std::string_view name, std::string_view ancestor) {
    registerClass(name, ancestor, [] { return std::static_pointer_cast<Object>(std::make_shared<T>()); });
}

// Registers at static initialisation: `static rt::ClassRegistration reg_w_login{"w_login", "window",
// factory};` in a library's source. Programs link the libraries whole-archive so these always run.
struct ClassRegistration {
    ClassRegistration(std::string_view name, std::string_view ancestor, Factory f) {
        registerClass(name, ancestor, std::move(f));
    }
};
#define RT_REGISTER_CLASS(Type, name, ancestor)                                                     \
    static ::rt::ClassRegistration rt_class_reg_##Type{                                             \
        name, ancestor, [] { return std::static_pointer_cast<::rt::Object>(std::make_shared<Type>()); }}

// CREATE by class name: a new object whose className() is `cls`. An unknown class is the run-time error
// "unknown class" (stops the script) -- never a crash.
std::shared_ptr<Object> createObject(std::string_view cls);
// Registers the runtime's own classes ("window", "singlelineedit", "menu", ...); createObject calls it.
void registerBuiltInClasses();
template <class T>
std::shared_ptr<T> createObject(std::string_view cls) {
    auto o = createObject(cls);
    auto t = std::dynamic_pointer_cast<T>(o);
    if (!t) raiseNullObject(cls);
    return t;
}

// Lower-case ASCII copy (class, event and control names).
std::string lowerName(std::string_view s);
bool sameName(std::string_view a, std::string_view b);

}  // namespace rt
