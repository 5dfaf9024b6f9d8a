/*
 * Records a script's run-time error in the application's Error object, then reports it through an
 * installed handler or a message box. The handler takes no arguments, so reportRuntimeError fills
 * the fields before it calls signalError. Handler slot and re-entry flag are shared by the whole
 * process and have no locking.
 */
#include "runtime/core/error.h"

#include <cstdio>

#include "runtime/core/application.h"
#include "runtime/core/system.h"

namespace rt {

namespace {
SystemErrorHandler& handlerSlot() {
    static SystemErrorHandler h;
    return h;
}
bool g_inHandler = false;

std::string ownerWindowName(const Object* o) {
    // A graphic object outside a window falls through to the menu test; an object that is neither,
    // or null, gives an empty name.
    if (auto* g = dynamic_cast<const GraphicObject*>(o))
        if (Window* w = g->window()) return w->className();
    if (auto* m = dynamic_cast<const Menu*>(o)) {
        const Menu* root = m;
        while (root->parentMenu()) root = root->parentMenu();
        return root->className();
    }
    return {};
}
}  // namespace

ErrorObject& errorObject() { return app().error(); }

SystemErrorHandler setSystemErrorHandler(SystemErrorHandler h) {
    // Passing an empty handler brings the message box back.
    SystemErrorHandler old = std::move(handlerSlot());
    handlerSlot() = std::move(h);
    return old;
}

void signalError() {
    // An error inside the handler itself must not recurse into it.
    if (g_inHandler) return;
    g_inHandler = true;
    // Clears the flag on every way out, including a HaltSignal, which neither catch below takes
    // because it does not derive from std::exception.
    struct Reset {
        ~Reset() { g_inHandler = false; }
    } reset;
    const ErrorObject& e = errorObject();
    if (handlerSlot()) {
        try {
            handlerSlot()();
        } catch (const ScriptStop&) {
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "error handler failed: %s\n", ex.what());
        }
        return;
    }
    std::string text = "Error number " + std::to_string(e.number) + " occurred at line " + std::to_string(e.line) +
                       " in event " + e.objectEvent + " of object " + e.object + " of " + e.windowMenu + ".\n" +
                       e.text;
    messageBox("System Error", text, Icon::StopSign, Buttons::OK, 1);
}

void reportRuntimeError(int number, std::string text, const Object* object, std::string_view event, int line) {
    Application& a = app();
    if (!object) object = a.currentTarget();
    ErrorObject& e = a.error();
    e.number = number;
    e.text = std::move(text);
    e.object = object ? (object->name().empty() ? object->className() : object->name()) : std::string();
    e.windowMenu = ownerWindowName(object);
    e.objectEvent = event.empty() ? a.currentEvent() : std::string(event);
    e.line = line;
    signalError();
}

void runtimeError(int number, std::string text, const Object* object, std::string_view event, int line) {
    // Copied first because the next call moves text away, and ScriptStop still needs it.
    std::string what = text;
    reportRuntimeError(number, std::move(text), object, event, line);
    throw ScriptStop(what);
}

long long checkedDivide(long long a, long long b) {
    if (b == 0) runtimeError(kErrDivideByZero, "Divide by zero");
    return a / b;
}

double checkedDivide(double a, double b) {
    // Negative zero compares equal to 0 too, so neither zero yields an infinity or NaN here.
    if (b == 0) runtimeError(kErrDivideByZero, "Divide by zero");
    return a / b;
}

}  // namespace rt
